#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome RunGame(const std::string& arguments) {
    const std::string command = std::string(CHAMBER_RUN) + " --headless --assets " +
                                CHAMBER_SOURCE_DIR + "/assets " + arguments + " 2>/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return outcome;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        outcome.output += buffer;
    }
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The bot plays the first level from an empty save through the real screens: it has to find
// the home screen, start, steer past the gates to a pedestal it can break, and answer the
// reward and level-complete popups before it counts the level as done.
TEST(AutoplayTest, WinsTheFirstLevelFromAFreshSave) {
    // A coarse fixed step keeps the run short; the game's physics still steps at its own rate.
    const Outcome run = RunGame("--fixed-dt 0.05 --autoplay --levels 1");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("Level 1: won"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Autoplay: won 1 of 1 levels"), std::string::npos) << run.output;
    // Back on the home screen with the claim paid and the next level up.
    EXPECT_NE(run.output.find("level 2,"), std::string::npos) << run.output;
}

}  // namespace
