/*
 * Checks that Random replays a sequence from its seed and that its int, float and Value draws keep
 * to their ranges. All draws advance one shared generator, so each test seeds it first, and
 * adding, removing or reordering a draw changes every later one.
 */
#include "engine/io/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw in a fixed order, so a replay also fails if one kind uses a
// different amount of the generator's output.
std::vector<float> MixedDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 100; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-5.f, 5.f));
    }
    return draws;
}

TEST(RandomTest, OneSeedReplaysTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = MixedDraws();
    Random::InitState(42);
    EXPECT_EQ(MixedDraws(), first);
    Random::InitState(43);
    EXPECT_NE(MixedDraws(), first);
}

// Recorded runs replay by seed, so the sequence must never change with the platform or a
// refactor. Values from an independent implementation of xoshiro256** and our range mapping.
TEST(RandomTest, MatchesTheReferenceSequence) {
    Random::InitState(42);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(draws, (std::vector<int>{83, 378, 680, 924, 991, 769}));
    Random::InitState(42);
    // The same first draw feeds both mappings: 0.08386 of a range of 1000 is 83, the first int
    // above.
    EXPECT_EQ(Random::Value(), 0.08386296778917313f);
}

TEST(RandomTest, IntRangeIsHalfOpenAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 6}, {-3, 3}, {5, 6}, {INT_MIN, INT_MIN + 4}, {INT_MAX - 4, INT_MAX},
    };
    Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // With the bounds already asserted, as many distinct values as the range is wide means
        // each was drawn. For [-3, 3) that is 6.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
    }
}

TEST(RandomTest, IntRangeSpanningAllIntsStaysInside) {
    Random::InitState(7);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width, 2^32 - 1, does not fit an int, so computing max - min as int would overflow.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, EmptyIntRangeReturnsMinWithoutDrawing) {
    Random::InitState(9);
    const int expectedNext = Random::Range(0, 1000);
    Random::InitState(9);
    // Equal and reversed bounds both give min and leave the generator untouched, so the next draw
    // still matches the one recorded above.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(0, 1000), expectedNext);
}

TEST(RandomTest, FloatRangeCoversTheClosedInterval) {
    struct Case {
        float min;
        float max;
    };
    // Reversed bounds are accepted for floats, so {5, 1} draws between 1 and 5, and {3, 3} can
    // only give 3.
    const Case cases[] = {{0.f, 1.f}, {-2.5f, 7.25f}, {0.1f, 0.7f}, {5.f, 1.f}, {3.f, 3.f}};
    Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        float lowest = high;
        float highest = low;
        for (int i = 0; i < 5000; ++i) {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The extremes must come within 1% of each end. For -2.5 to 7.25 that is 0.0975, which
        // 5000 even draws miss with negligible chance.
        const float slack = (high - low) * 0.01f;
        EXPECT_LE(lowest, low + slack);
        EXPECT_GE(highest, high - slack);
    }
}

TEST(RandomTest, ValueIsSpreadOverZeroToOne) {
    Random::InitState(13);
    double sum = 0;
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        sum += value;
    }
    // The mean of 10000 even draws strays by about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(sum / count, 0.5, 0.02);
}

}  // namespace
}  // namespace engine
