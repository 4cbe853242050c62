#include "engine/core/SpareBuffers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine {
namespace {

std::vector<int> Counting(int count, std::size_t capacity) {
    std::vector<int> list;
    list.reserve(capacity);
    list.resize(static_cast<std::size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

TEST(SpareBuffersTest, GrowingTakesStorageThatWasGivenBackAndKeepsTheOrder) {
    SpareBuffers<int> spares;
    std::vector<int> spent = Counting(3, 64);
    const int* spentStorage = spent.data();
    spares.Take(spent);
    EXPECT_TRUE(spent.empty());

    std::vector<int> full = Counting(16, 16);
    const int* fullStorage = full.data();
    spares.Grow(full);
    EXPECT_EQ(full.data(), spentStorage);
    EXPECT_EQ(full, Counting(16, 16));

    // The storage the grown list left is the next one's first room.
    std::vector<int> fresh;
    spares.Grow(fresh);
    EXPECT_EQ(fresh.data(), fullStorage);
    EXPECT_EQ(fresh.capacity(), 16u);

    // With room left, nothing moves.
    spares.Grow(fresh);
    EXPECT_EQ(fresh.data(), fullStorage);
}

TEST(SpareBuffersTest, ShrinkingMovesFewElementsIntoTheSmallestSpareThatHoldsThem) {
    SpareBuffers<int> spares;
    for (std::size_t capacity : {4u, 8u, 32u}) {
        std::vector<int> spent = Counting(0, capacity);
        spares.Take(spent);
    }
    std::vector<int> list = Counting(5, 64);
    const int* bigStorage = list.data();
    spares.Shrink(list);
    EXPECT_EQ(list.capacity(), 8u);
    EXPECT_EQ(list, Counting(5, 5));

    // Half full is not sparse; the big storage now serves a list that must grow.
    std::vector<int> half = Counting(16, 32);
    spares.Shrink(half);
    EXPECT_EQ(half.capacity(), 32u);
    std::vector<int> full = Counting(32, 32);
    spares.Grow(full);
    EXPECT_EQ(full.data(), bigStorage);
    EXPECT_EQ(full, Counting(32, 32));
}

}  // namespace
}  // namespace engine
