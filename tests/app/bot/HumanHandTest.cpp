#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/bot/HumanHand.h"

namespace bot {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The aims of a hand over `seconds` at 60 frames a second while the wanted x jumps from 0 to 1
// half a second in.
std::vector<float> AimsThroughAJump(HumanHand& hand, double seconds) {
    std::vector<float> aims;
    for (double clock = 0.0; clock < seconds; clock += kFrame) {
        aims.push_back(hand.Aim(clock, clock < 0.5 ? 0.f : 1.f));
    }
    return aims;
}

TEST(HumanHandTest, ActsOnWhatItSawAReactionTimeAgoAndAimsClose) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        HumanHand hand(seed);
        const double reaction = hand.ReactionSeconds();
        ASSERT_GE(reaction, 0.25);
        ASSERT_LE(reaction, 0.5);
        const std::vector<float> aims = AimsThroughAJump(hand, 2.0);
        for (std::size_t frame = 0; frame < aims.size(); ++frame) {
            const double clock = static_cast<double>(frame) * kFrame;
            // Before the jump is a reaction time old the hand still aims at the old spot.
            const float seen = clock < 0.5 + reaction - kFrame ? 0.f : 1.f;
            if (std::abs(clock - 0.5 - reaction) > 2 * kFrame) {
                EXPECT_NEAR(aims[frame], seen, 0.3f) << "seed " << seed << " at " << clock;
            }
        }
    }
}

TEST(HumanHandTest, OneSeedIsOnePlayerAndOthersDiffer) {
    HumanHand first(7);
    HumanHand again(7);
    HumanHand other(8);
    const std::vector<float> aims = AimsThroughAJump(first, 1.0);
    EXPECT_EQ(aims, AimsThroughAJump(again, 1.0));
    EXPECT_NE(aims, AimsThroughAJump(other, 1.0));
    EXPECT_EQ(first.Drag(10.f), again.Drag(10.f));
}

TEST(HumanHandTest, DragsAreOffByAGainThatChangesPerLevel) {
    HumanHand hand(3);
    std::vector<float> gains;
    for (int level = 0; level < 20; ++level) {
        hand.BeginLevel();
        gains.push_back(hand.Drag(10.f) / 10.f);
        // The gain stays for the whole level.
        EXPECT_FLOAT_EQ(hand.Drag(10.f) / 10.f, gains.back());
        EXPECT_GE(gains.back(), 0.5f);
        EXPECT_LE(gains.back(), 1.5f);
    }
    float spread = 0.f;
    for (float gain : gains) {
        spread = std::max(spread, std::abs(gain - 1.f));
    }
    EXPECT_GT(spread, 0.1f);
}

}  // namespace
}  // namespace bot
