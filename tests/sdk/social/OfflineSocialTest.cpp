/*
 * Checks that the offline social layer makes its initialisation and visibility callbacks later, as
 * the world is stepped, and not inside the call that caused them.
 */
#include "sdk/social/OfflineSocial.h"

#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

class OfflineSocialTest : public SdkTestWorld {};

TEST_F(OfflineSocialTest, InitialisationCompletesLaterWithItsOutcome) {
    for (const bool succeeds : {true, false}) {
        OfflineSocial social({succeeds, 0.2f});
        // Starts as the opposite of the expected value, so the check passes only if the callback
        // has written it.
        bool initialisedAtCallback = !succeeds;
        int callbacks = 0;
        social.Init(
            [&] {
                ++callbacks;
                initialisedAtCallback = social.IsInitialized();
            },
            nullptr);
        EXPECT_EQ(callbacks, 0);
        RunFor(0.5);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(initialisedAtCallback, succeeds);
    }
}

TEST_F(OfflineSocialTest, HideCallbackHearsThePlatformCoverAndUncoverTheGame) {
    OfflineSocial social;
    std::vector<bool> shown;
    social.Init(nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); });
    social.SetGameShown(false);
    social.SetGameShown(true);
    EXPECT_TRUE(shown.empty());
    world.Step(1.0 / 60.0);
    // Both changes arrive, in order; the second does not replace the first while they wait.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace sdk
