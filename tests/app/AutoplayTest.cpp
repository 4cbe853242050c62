#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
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

// A save whose guns do no damage, and no steering: the runner goes straight down the middle
// into a pedestal it never scratched, and the level log says so, with what the level paid.
TEST(AutoplayTest, TheLevelLogNamesThePedestalThatEndedALostLevel) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("chamber-run-autoplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json")
        << R"({"version": 1, "ints": {"Level": 2}, "floats": {"Power": -1, "Fire rate": -1.5}})";
    const std::string log = (dir / "levels.jsonl").string();
    const ProgramRun run = ProgramRun::Headless(
        "--fixed-dt 0.05 --autoplay --levels 1 --bot-skill none --seed 5 --prefs " +
            (dir / "prefs.json").string() + " --level-log " + log,
        false);
    ASSERT_EQ(run.code, 0) << run.output;
    std::ifstream in(log);
    std::string first;
    ASSERT_TRUE(std::getline(in, first)) << run.output;
    const nlohmann::json line = nlohmann::json::parse(first);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["skill"], "none");
    EXPECT_EQ(line["seed"], 5);
    EXPECT_EQ(line["outcome"], "lost");
    EXPECT_GT(line["seconds"].get<double>(), 30.0);
    EXPECT_GT(line["moneyEnd"].get<double>(), line["moneyStart"].get<double>());
    ASSERT_TRUE(line["blocker"].is_object()) << first;
    EXPECT_EQ(line["blocker"]["row"], 1);
    EXPECT_EQ(line["blocker"]["x"], 0.0);
    EXPECT_GT(line["blocker"]["left"].get<double>(), 0.0);
    EXPECT_EQ(line["blocker"]["left"], line["blocker"]["count"]);
    std::string second;
    EXPECT_FALSE(std::getline(in, second)) << "one line per level played";
    std::filesystem::remove_all(dir);
}

TEST(AutoplayTest, RefusesAnUnknownSkill) {
    const ProgramRun run = ProgramRun::Headless("--autoplay --bot-skill expert", true);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("--bot-skill is none, best or noisy"), std::string::npos)
        << run.output;
}

// The whole of a level in the game scene, from the first scene to the home screen after the
// level complete popup: physics, routines, tweens, ads and the bot's steering all repeat.
TEST(AutoplayTest, TwoRunsOfALevelWithOneSeedAndStepWriteTheSameTrace) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("chamber-autoplay-determinism-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto traceOf = [&](const std::string& name) {
        const fs::path file = folder / name;
        const ProgramRun run = ProgramRun::Headless(
            "--fixed-dt 0.05 --seed 11 --autoplay --levels 1 --trace " + file.string(), false);
        EXPECT_EQ(run.code, 0) << run.output;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = traceOf("a.json");
    const std::string second = traceOf("b.json");
    fs::remove_all(folder);

    EXPECT_EQ(first, second);
    const auto trace = nlohmann::json::parse(first);
    EXPECT_EQ(trace["levels"].size(), 1u) << "the level was played to its end";
    EXPECT_EQ(trace["prefs"]["ints"]["Level"], 2);
    EXPECT_GT(trace["frames"]["count"].get<int>(), 600);
}

}  // namespace
