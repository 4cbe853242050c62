#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
        // The process id keeps two test programs on one machine out of each other's folder.
        : folder(fs::temp_directory_path() /
                 ("chamber-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~CommandLineTest() override { fs::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

// Each refused value gives one line naming the flag and the usage exit code, before anything
// runs: a NaN passes a plain range check and would run for ever, and an unsigned seed would
// silently read "-1" as its largest value.
TEST_F(CommandLineTest, HostileValuesAreRefusedWithOneLine) {
    fs::create_directories(folder / "saves" / "inside");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    const std::string script = R"({"steps": [{"do": "wait", "seconds": 1}]})";
    std::ofstream(Path("s.json")) << script;
    std::ofstream(Path("r.json")) << R"({"version": 2, "scene": "Nowhere", "seed": 1, )"
                                  << R"("fixedDt": 0.02, "frames": 1, "ticks": 1, "events": []})";
    const std::string level = std::string(CHAMBER_SOURCE_DIR) + "/assets/levels/level01.json";
    struct Case {
        std::string arguments;
        std::string reported;
    };
    const Case cases[] = {
        // An empty path used to mean the player's own save, or a window that never ended.
        {"--prefs ''", "--prefs: an empty path names no file"},
        {"--trace ''", "--trace: an empty path names no file"},
        {"--record ''", "--record: an empty path names no file"},
        {"--screenshot ''", "--screenshot: an empty path names no file"},
        // What a run writes is never what it reads.
        {"--script " + Path("s.json") + " --trace " + Path("s.json"),
         "--trace: '" + Path("s.json") + "' is the file of --script, which the run reads"},
        {"--script " + Path("s.json") + " --record " + Path("./s.json"), "the file of --script"},
        {"--replay " + Path("r.json") + " --trace " + Path("saves/../r.json"), "of --replay"},
        {"--prefs " + Path("t.json") + " --trace " + Path("t.json"), "the file of --prefs"},
        {"--trace " + Path("t.json") + " --record " + Path("t.json"),
         "--record: '" + Path("t.json") + "' is the file of --trace as well"},
        {"--prefs " + level, "--prefs: '" + level + "' is in the assets folder, which the game"},
        {"--trace " + level, "is in the assets folder"},
        // A screenshot the run's end would come before.
        {"--screenshot " + Path("a.png") + " --screenshot-at 5 --seconds 1",
         "--screenshot-at 5 comes after the run's end (--seconds 1): no screenshot"},
        {"--screenshot " + Path("a.png") + " --screenshot-at 5 --fixed-dt 0.02",
         "comes after the run's end (--frames 1 of 0.02 s)"},
        {"--replay " + Path("r.json"), "recording '" + Path("r.json") +
                                           "': there is no scene "
                                           "'Nowhere'"},
        {"--seconds nan", "--seconds: 'nan' is not a finite number"},
        {"--seconds inf", "'inf' is not a finite number"},
        {"--seconds 1e300", "'1e300' is not from 0.001 to 10000000"},
        {"--fixed-dt nan", "--fixed-dt: 'nan' is not a finite number"},
        {"--fixed-dt 0", "'0' is not from 0.0001 to 0.1"},
        {"--screenshot-at nan", "--screenshot-at: 'nan' is not a finite number"},
        {"--screenshot-at -1", "'-1' is not from 0 to 10000000"},
        {"--seed -1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {"--seed 1e23", "'1e23' is not a whole number"},
        {"--seed 18446744073709551616", "'18446744073709551616' is not a whole number"},
        {"--prefs " + Path("saves"), "is a directory, not a save file"},
        {"--prefs " + Path("fifo"), "is a FIFO, not a save file"},
        {"--prefs /dev/null", "is a device, not a save file"},
        {"--screenshot " + Path("missing/shot.png"), "cannot be written: no folder"},
        {"--screenshot " + Path("saves"), "is a directory, not a file to write"},
        {"--trace " + Path("fifo"), "is a FIFO, not a file to write"},
        {"--trace " + Path("missing/trace.json"), "--trace: '"},
        {"--record " + Path("saves"), "--record: '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Never the player's own save, whatever the case leaves to its defaults.
        const std::string prefs = c.arguments.find("--prefs") == std::string::npos
                                      ? " --prefs " + Path("prefs.json")
                                      : std::string();
        const ProgramRun run = ProgramRun::Headless(c.arguments + " --frames 1" + prefs, true);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    // Refused, never moved or replaced.
    std::ifstream kept(Path("s.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), script);
    EXPECT_FALSE(fs::exists(Path("t.json")));
    EXPECT_FALSE(fs::exists(Path("a.png")));
    EXPECT_TRUE(fs::is_directory(folder / "saves" / "inside"));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(ProgramRun::Headless(
                  "--seed 18446744073709551615 --frames 1 --prefs " + Path("prefs.json"), true)
                  .code,
              0);
}

// The end signals stop the frame loop after the frame it is in, so the quit step runs and the
// save holds what the run stored.
TEST_F(CommandLineTest, EndSignalsRunTheQuitStepSoTheSaveIsWritten) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        const std::string prefs = Path("prefs-" + std::to_string(number) + ".json");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string assets = std::string(CHAMBER_SOURCE_DIR) + "/assets";
            // The stored level is written by the level start; a long run waits for the signal.
            execl(CHAMBER_RUN, CHAMBER_RUN, "--headless", "--assets", assets.c_str(), "--prefs",
                  prefs.c_str(), "--seconds", "100000", "--fixed-dt", "0.05", nullptr);
            _exit(127);
        }
        // The loading screen stores the connectivity within its first seconds of game time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(prefs) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        fs::remove(prefs);
        ASSERT_EQ(kill(child, number), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
        EXPECT_EQ(WEXITSTATUS(status), 128 + number);
        EXPECT_TRUE(fs::exists(prefs)) << "the quit step did not save";
    }
}

// Without guns there is no game: a catalogue that is missing, not JSON or holds no gun is one
// line saying why (and the program's own line), and exit 1, as a game without levels is.
TEST_F(CommandLineTest, ACatalogueWithoutGunsIsOneLineAndNothingToPlay) {
    const fs::path assets = folder / "assets";
    fs::copy(fs::path(CHAMBER_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    struct Case {
        const char* catalogue;
        const char* reported;
    };
    const Case cases[] = {
        {nullptr, "no catalogue at 'catalog'"},
        {"\xff not json", "catalog: not valid JSON"},
        {R"({"guns": []})", "catalog: no guns (the list is empty)"},
        {R"({"gloves": []})", "no guns (catalog, field 'guns': missing)"},
        {R"({"guns": [1, 2]})", "no guns (catalog: guns[0]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        fs::remove(assets / "catalog.json");
        if (c.catalogue) {
            std::ofstream(assets / "catalog.json") << c.catalogue;
        }
        const std::string command = std::string(CHAMBER_RUN) + " --headless --frames 1 --assets " +
                                    assets.string() + " --prefs " + Path("prefs.json") + " 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            run.output += buffer;
        }
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
    }
}

}  // namespace

namespace {

// A run in a window drawn off screen, with no sound card. The GL driver keeps allocations
// past the exit that the leak checker of a sanitized build cannot put down to any code of ours.
ProgramRun Windowed(const std::string& arguments) {
    return ProgramRun::Run(
        "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
        std::string(CHAMBER_RUN) + " --size 135x240 --assets " + CHAMBER_SOURCE_DIR + "/assets " +
        arguments + " 2>&1");
}

}  // namespace

// A screenshot asked for is made, or the run fails saying why; a drawn script keeps its clock.
TEST_F(CommandLineTest, AScreenshotAskedForIsMadeOrTheRunFails) {
    const ProgramRun missed = Windowed("--screenshot " + Path("late.png") +
                                       " --screenshot-at 5 --frames 3 --prefs " + Path("p.json"));
    EXPECT_EQ(missed.code, 1) << missed.output;
    EXPECT_NE(missed.output.find("the run ended before --screenshot-at 5; no screenshot was "
                                 "saved to '" +
                                 Path("late.png") + "'"),
              std::string::npos)
        << missed.output;
    EXPECT_FALSE(fs::exists(Path("late.png")));

    std::ofstream(Path("home.json")) << R"({"steps": [{"do": "wait", "seconds": 9},
                         {"do": "expect", "object": "TapToStartButton", "active": true}]})";
    const ProgramRun scripted = Windowed("--script " + Path("home.json") + " --screenshot " +
                                         Path("home.png") + " --screenshot-at 9");
    EXPECT_EQ(scripted.code, 0) << scripted.output;
    EXPECT_TRUE(fs::exists(Path("home.png")));
}

// A save that cannot be written fails the run, which otherwise would end as if nothing was lost.
TEST_F(CommandLineTest, ASaveThatFailsFailsTheRun) {
    std::ofstream(Path("blocker")) << "a file where the save's folder should be";
    const ProgramRun run =
        ProgramRun::Headless("--frames 30 --prefs " + Path("blocker/p.json"), true);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("this run's progress could not be saved"), std::string::npos)
        << run.output;
}
