#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

// Counts the copies of a capture that are alive, so a leak or a double destruction shows.
struct Tracked {
    static inline int alive = 0;
    explicit Tracked(int value) : value(value) { ++alive; }
    Tracked(const Tracked& other) : value(other.value) { ++alive; }
    Tracked(Tracked&& other) noexcept : value(other.value) { ++alive; }
    ~Tracked() { --alive; }
    int value;
};

template <std::size_t Bytes>
Callback<int(int)> Adder(int base) {
    // Padding makes the capture as large as asked, to land inline or on the heap.
    return [tracked = Tracked(base), pad = std::array<char, Bytes>{}](int x) {
        return tracked.value + x + pad[0];
    };
}

TEST(CallbackTest, InlineAndHeapCapturesCopyMoveAndDieOnce) {
    Tracked::alive = 0;
    {
        // Small enough for the object itself, and far too large for it.
        Callback<int(int)> small = Adder<8>(10);
        Callback<int(int)> large = Adder<256>(100);
        EXPECT_EQ(Tracked::alive, 2);
        Callback<int(int)> smallCopy = small;
        Callback<int(int)> largeCopy = large;
        EXPECT_EQ(Tracked::alive, 4);
        Callback<int(int)> moved = std::move(smallCopy);
        EXPECT_FALSE(smallCopy);
        EXPECT_EQ(moved(1), 11);
        EXPECT_EQ(largeCopy(1), 101);
        large = small;
        EXPECT_EQ(large(2), 12);
        largeCopy = std::move(moved);
        EXPECT_EQ(largeCopy(3), 13);
        EXPECT_EQ(Tracked::alive, 3);
        small = nullptr;
        EXPECT_FALSE(small);
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(CallbackTest, EmptyFunctionsMakeEmptyCallbacks) {
    EXPECT_FALSE(Callback<void()>());
    EXPECT_FALSE(Callback<void()>(nullptr));
    EXPECT_FALSE(Callback<void()>(std::function<void()>()));
    void (*none)() = nullptr;
    EXPECT_FALSE(Callback<void()>(none));
    EXPECT_TRUE(Callback<void()>([] {}));
    EXPECT_TRUE(Callback<void()>(std::function<void()>([] {})));
}

TEST(CallbackTest, ArgumentsAndResultsPassThrough) {
    auto text = std::make_unique<std::string>("count");
    // A move-only argument and a converting result.
    Callback<long(std::unique_ptr<std::string>, const int&)> measure =
        [](std::unique_ptr<std::string> s, const int& extra) { return int(s->size()) + extra; };
    EXPECT_EQ(measure(std::move(text), 2), 7L);
    int calls = 0;
    const Callback<void()> count = [&calls] { ++calls; };
    count();
    count();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
