/*
 * Checks that a block pool reuses a released block for requests of the same size class, never
 * hands out a live block twice, and can tell its own blocks from foreign ones.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

namespace engine {
namespace {

TEST(BlockPoolTest, AFreedBlockIsHandedOutAgainForItsSizeOnly) {
    BlockPool pool;
    void* first = pool.Allocate(40);
    void* other = pool.Allocate(200);
    std::memset(first, 0xab, 40);
    std::memset(other, 0xcd, 200);
    pool.Release(first, 40);
    // Sizes that round to the same class share blocks; others do not.
    EXPECT_NE(pool.Allocate(200), first);
    EXPECT_EQ(pool.Allocate(33), first);

    std::set<void*> live;
    for (int i = 0; i < 1000; ++i) {
        // The blocks stay live during the loop, so a failed insert means a repeated address.
        EXPECT_TRUE(live.insert(pool.Allocate(24)).second) << "block " << i << " handed out twice";
    }
    for (void* block : live) {
        pool.Release(block, 24);
    }
}

TEST(BlockPoolTest, OnlyItsOwnBlocksAreTakenBackWithoutASize) {
    BlockPool pool;
    void* small = pool.Allocate(64);
    void* foreign = std::malloc(64);
    void* large = pool.Allocate(BlockPool::kLargest + 1);
    EXPECT_FALSE(pool.ReleaseIfOwned(foreign));
    EXPECT_FALSE(pool.ReleaseIfOwned(nullptr));
    EXPECT_TRUE(pool.ReleaseIfOwned(small));
    // Getting the same address back shows that the release without a size found the right class.
    EXPECT_EQ(pool.Allocate(64), small);
    std::free(foreign);
    pool.Release(large, BlockPool::kLargest + 1);
}

}  // namespace
}  // namespace engine
