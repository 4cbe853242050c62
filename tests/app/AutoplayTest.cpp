#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "ProgramRun.h"

namespace {

// The bot plays the first level from an empty save through the real screens: it has to find
// the home screen, start, steer past the gates to a pedestal it can break, and answer the
// reward and level-complete popups before it counts the level as done.
TEST(AutoplayTest, WinsTheFirstLevelFromAFreshSave) {
    // A coarse fixed step keeps the run short; the game's physics still steps at its own rate.
    const ProgramRun run = ProgramRun::Headless("--fixed-dt 0.05 --autoplay --levels 1", false);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("Level 1: won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Autoplay: won 1 of 1 levels"), std::string::npos) << run.output;
    // Back on the home screen with the claim paid and the next level up.
    EXPECT_NE(run.output.find("level 2,"), std::string::npos) << run.output;
}

}  // namespace
