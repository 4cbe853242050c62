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
        : folder(fs::temp_directory_path() /
                 ("chamber-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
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
    struct Case {
        std::string arguments;
        std::string reported;
    };
    const Case cases[] = {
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
