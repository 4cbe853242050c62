// A test program of its own: it replaces the global operator new and delete, which would then
// count, and clash with the address sanitizer's, for every test linked with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/game/weapons/GunTest.h"

// Counts every allocation of the test binary, so a test can show that a warm gun fires without
// one. Only the count is added; memory still comes from malloc.
namespace {
thread_local long allocationCount = 0;
}  // namespace

// All kept out of line: inlined, GCC takes malloc and free for a mismatch with the new and
// delete expressions around them.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

using namespace engine;
using namespace weapons_test;

namespace {

TEST_F(GunTest, AWarmGunFiresWithoutAllocating) {
    Save(0, -1, -1, -1, false);
    Prefs::SAVECAPACITY(15.f);
    Gun& gun = MakeGun();
    world.RunFor(1.2);
    // Warm up: enough bullets parked and tweens made for the overlapping shots of a second.
    for (int shot = 0; shot < 8; ++shot) {
        gun.Attack(4.f);
        world.RunFor(0.25);
    }
    ASSERT_GE(madeBullets.size(), 3u);
    const std::size_t made = madeBullets.size();

    long during = 0;
    for (int shot = 0; shot < 8; ++shot) {
        const long before = allocationCount;
        gun.Attack(4.f);
        during += allocationCount - before;
        world.RunFor(0.25);
    }
    EXPECT_EQ(during, 0);
    EXPECT_EQ(madeBullets.size(), made);
}

}  // namespace
