/*
 * Runs the program as a child process and judges it by its exit code, its printed text and the
 * files it leaves behind. Each test has a scratch folder of its own: scripts and recordings lie
 * there, their paths go into the argument string, and traces are read back from it. Traces are
 * compared whole or with a few keys taken out, so that two runs being alike becomes two files
 * being equal. A recording has to be written by one run before a later run can replay it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using Outcome = ProgramRun;

// The real program, headless, on the sandbox scene it starts with by default.
class HeadlessRunTest : public ::testing::Test {
protected:
    // The fixture is built while its test is the current one, so current_test_info() is set here
    // and the test's name keeps the folders of different tests apart.
    HeadlessRunTest()
        // The process id too: other checkouts on the machine run the same tests at the same time.
        : folder(fs::temp_directory_path() /
                 ("chamber-app-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(getpid()))) {
        // Process ids come round again, so leftovers under the same name are cleared first;
        // removing a folder that does not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Also runs after a failed ASSERT, which only returns from the test body.
    ~HeadlessRunTest() override { fs::remove_all(folder); }

    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before the returned path reaches the program. A second call with the same name replaces
    // the file, as the exit code test does for each case.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    // Takes the step objects separated by commas, without the brackets: {"do": "hop"} becomes
    // {"scene": "Sandbox", "steps": [{"do": "hop"}]}.
    fs::path Script(const std::string& name, const std::string& steps) const {
        return Write(name, R"({"scene": "Sandbox", "steps": [)" + steps + "]}");
    }

    // Reads the bytes untranslated, so comparing two results compares the exact files. A file that
    // does not open gives an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Merges standard error into the output, so a message is found whichever stream it was printed
    // to.
    static Outcome Run(const std::string& arguments) {
        return ProgramRun::Headless(arguments, true);
    }

    // Cuts from the marker to the end of its line. Without a newline after it, find gives npos and
    // substr shortens the huge length to what is left. Empty when the marker is missing.
    static std::string SummaryLine(const std::string& output) {
        const auto start = output.find("Sandbox:");
        return start == std::string::npos ? ""
                                          : output.substr(start, output.find('\n', start) - start);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

// Stored values, taps, drags and a change of the ad viewer, ending on a tap whose release
// comes after the last frame.
constexpr const char* kPlay = R"({"do": "set", "pref": "Coins", "int": 42},
    {"do": "wait", "seconds": 0.3},
    {"do": "tap", "object": "BurstButton"},
    {"do": "set", "ads": {"viewer": "close_early"}},
    {"do": "drag", "dx": 120, "dy": 10, "seconds": 0.4},
    {"do": "drag", "dx": -60, "dy": 0, "seconds": 0.2, "from": [300, 600]},
    {"do": "wait", "seconds": 0.5},
    {"do": "tap", "object": "BurstButton"})";

TEST_F(HeadlessRunTest, TheExitCodeSaysWhetherTheScriptHeldAndWhatFailed) {
    struct Case {
        const char* steps;
        int code;
        const char* says;
    };
    // Code 0 means every step held, 1 that steps failed while running, 2 that the script was
    // refused. Steps count from 1. The second case expects the failures of steps 2 and 4 directly
    // after one another, so a failed step must not stop the script and step 3 must hold in
    // between.
    const Case cases[] = {
        {R"({"do": "wait", "seconds": 0.1}, {"do": "expect", "object": "Label", "text": "BURST!"})",
         0, ""},
        {R"({"do": "wait", "seconds": 0.1}, {"do": "expect", "scene": "Game"},
            {"do": "expect", "pref": "SandboxLaunches", "int": 1},
            {"do": "tap", "object": "Nobody"})",
         1,
         "FAIL step 2 (expect): the scene is 'Sandbox', expected 'Game'\n"
         "FAIL step 4 (tap): no object named 'Nobody'\n"},
        {R"({"do": "wait", "seconds": 0.1}, {"do": "wait", "second": 1})", 2,
         "step 2, field 'seconds': missing"},
        {R"({"do": "hop"})", 2, "step 1, field 'do': unknown step 'hop'"},
    };
    for (const Case& script : cases) {
        const Outcome run = Run("--script " + Script("script.json", script.steps).string());
        EXPECT_EQ(run.code, script.code) << script.steps << "\n" << run.output;
        // An empty text is found at position 0, so the first case asks nothing of the output.
        EXPECT_NE(run.output.find(script.says), std::string::npos) << run.output;
    }
}

TEST_F(HeadlessRunTest, TwoRunsWithTheSameSeedAndStepWriteTheSameTrace) {
    const std::string script = Script("play.json", kPlay).string();
    const std::string common = "--script " + script + " --fixed-dt 0.02 --seed 9 ";
    const Outcome first = Run(common + "--trace " + Path("a.json"));
    const Outcome second = Run(common + "--trace " + Path("b.json"));
    // The third run differs from the others only in --stats and its trace file, so a difference in
    // its trace comes from the timing.
    const Outcome timed = Run(common + "--stats --trace " + Path("c.json"));
    ASSERT_EQ(first.code, 0) << first.output;
    ASSERT_EQ(second.code, 0) << second.output;
    ASSERT_EQ(timed.code, 0) << timed.output;

    const std::string trace = Read(folder / "a.json");
    EXPECT_EQ(trace, Read(folder / "b.json"));
    EXPECT_EQ(trace.find("wallClock"), std::string::npos);
    // Each run starts from a fresh store, not from the one before it.
    const auto json = nlohmann::json::parse(trace);
    // This reads the first trace, but the equality above carries the value over to the second,
    // where a count kept from the run before would show as a difference.
    EXPECT_EQ(json["prefs"]["ints"]["SandboxLaunches"], 1);
    EXPECT_EQ(json["run"]["seed"], 9);
    EXPECT_EQ(json["prefs"]["ints"]["Coins"], 42);
    // The script counts ticks of 1/60 s; frames of 0.02 s run 1.2 of them each.
    EXPECT_EQ(json["frames"]["ticks"], 18 + 2 + 26 + 14 + 30 + 2);
    // The sum is 92 ticks: waits of 0.3 s and 0.5 s give 18 and 30, each tap 2, and the drags 24 +
    // 2 and 12 + 2; the set steps add none. At 1.2 ticks a frame, 76 frames reach only 91.2, so
    // the 77th is needed.
    EXPECT_EQ(json["frames"]["count"], 77);
    // Wall-clock times only add their own key.
    auto withTimes = nlohmann::json::parse(Read(folder / "c.json"));
    EXPECT_TRUE(withTimes.contains("wallClock"));
    // With that key gone the rest has to be equal, which shows that measuring time does not
    // disturb the run.
    withTimes.erase("wallClock");
    EXPECT_EQ(withTimes, json);
}

TEST_F(HeadlessRunTest, AReplayOfARecordedRunWritesTheSameTraceAtAnyDisplayRate) {
    const std::string script = Script("play.json", kPlay).string();
    const Outcome recorded = Run("--script " + script + " --fixed-dt 0.025 --seed 4 --record " +
                                 Path("run.rec") + " --trace " + Path("recorded.json"));
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    // Neither seed nor frame time is given here: both have to come from the recording, as the
    // whole trace, including its run settings, must match.
    const Outcome replayed =
        Run("--replay " + Path("run.rec") + " --trace " + Path("replayed.json"));
    ASSERT_EQ(replayed.code, 0) << replayed.output;

    EXPECT_EQ(Read(folder / "replayed.json"), Read(folder / "recorded.json"));
    // The sandbox's closing line tells where the runner and the bursts ended up.
    EXPECT_EQ(SummaryLine(replayed.output), SummaryLine(recorded.output));
    // Two missing summary lines would also compare equal; this makes sure there is one and that
    // both drags of the script were counted.
    EXPECT_NE(SummaryLine(recorded.output).find("drags 2"), std::string::npos) << recorded.output;

    // Made at 40 Hz, played at 144 Hz and at 30 Hz: only the number of frames differs.
    const auto withoutFrames = [](const fs::path& trace) {
        // Removes just the two values that depend on the frame rate. The tick count under "frames"
        // stays in the comparison.
        nlohmann::json json = nlohmann::json::parse(Read(trace));
        json["frames"].erase("count");
        json["run"].erase("fixedDt");
        return json;
    };
    for (const char* rate : {"0.0069444444", "0.0333333333"}) {
        SCOPED_TRACE(rate);
        const Outcome other = Run("--replay " + Path("run.rec") + " --fixed-dt " + rate +
                                  " --trace " + Path("other.json"));
        ASSERT_EQ(other.code, 0) << other.output;
        EXPECT_EQ(withoutFrames(folder / "other.json"), withoutFrames(folder / "recorded.json"));
        EXPECT_EQ(SummaryLine(other.output), SummaryLine(recorded.output));
    }
}

TEST_F(HeadlessRunTest, UnusableFlagsAreRefusedWithOneLineThatSaysWhatToDo) {
    // Each text in `said` must appear somewhere in the output, in any order.
    struct Case {
        std::string arguments;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"--scene Nope", {"Nope", "Init", "Loading", "Game", "Sandbox"}},
        {"--screenshot shot.png", {"takes no screenshot"}},
        {"--log-level loud", {"loud", "debug", "warning"}},
        {"--script " + Write("lost.json", R"({"scene": "Nowhere", "steps": []})").string(),
         {"no scene 'Nowhere'", "Sandbox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The frame limit ends the run soon should a flag be accepted after all, so the test fails
        // instead of hanging.
        const Outcome run = Run(c.arguments + " --frames 5");
        EXPECT_EQ(run.code, 2);
        for (const std::string& words : c.said) {
            EXPECT_NE(run.output.find(words), std::string::npos) << run.output;
        }
        // Refused before anything starts: no game summary.
        EXPECT_EQ(run.output.find("Chamber Run:"), std::string::npos) << run.output;
    }
    // The path is relative, and the child process shares this test's working directory, so a
    // screenshot would land here.
    EXPECT_FALSE(fs::exists("shot.png"));
}

TEST_F(HeadlessRunTest, TheLogLevelChangesWhatIsPrintedNotWhatTheTraceHolds) {
    // The game from its first scene, long enough for the ads to start and show a banner.
    const std::string game = "--scene Init --seconds 6 --fixed-dt 0.05 --trace ";
    // Six seconds at 0.05 s are 120 frames. The three runs differ only in log level and trace
    // file.
    const Outcome quiet = Run(game + Path("quiet.trace") + " --log-level error");
    const Outcome usual = Run(game + Path("usual.trace"));
    const Outcome chatty = Run(game + Path("chatty.trace") + " --log-level debug");
    ASSERT_EQ(quiet.code, 0) << quiet.output;
    ASSERT_EQ(chatty.code, 0) << chatty.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    EXPECT_EQ(usual.output.find("[ManagerAds]"), std::string::npos) << usual.output;
    EXPECT_NE(chatty.output.find("[debug] [ManagerAds]"), std::string::npos) << chatty.output;
    const auto log = [](const fs::path& trace) {
        return nlohmann::json::parse(Read(trace)).at("log");
    };
    // Guards the comparisons below, which two empty logs would also pass.
    EXPECT_GT(log(folder / "chatty.trace").size(), 10u);
    EXPECT_EQ(log(folder / "quiet.trace"), log(folder / "chatty.trace"));
    EXPECT_EQ(log(folder / "usual.trace"), log(folder / "chatty.trace"));
}

TEST_F(HeadlessRunTest, ABrokenRecordingIsRefusedBeforeTheRun) {
    // The other fields are filled in, so that the unknown pointer kind is what the message names.
    // Events count from 0, unlike script steps.
    const auto file = Write("bad.rec", R"({"version": 2, "scene": "Sandbox", "seed": 1,
        "fixedDt": 0.02, "frames": 10, "ticks": 12, "events": [{"tick": 2, "pointer": "hover", "x": 1, "y": 2}]})");
    const Outcome run = Run("--replay " + file.string());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("event 0, field 'pointer': unknown pointer event \"hover\""),
              std::string::npos)
        << run.output;
}

}  // namespace
