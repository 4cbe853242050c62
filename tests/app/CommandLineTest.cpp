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
        {"--screenshot " + Path("saves"), "is a directory"},
        {"--trace " + Path("missing/trace.json"), "--trace: '"},
        {"--record " + Path("saves"), "--record: '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = ProgramRun::Headless(c.arguments + " --frames 1", true);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    // Refused, never moved or replaced.
    EXPECT_TRUE(fs::is_directory(folder / "saves" / "inside"));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(ProgramRun::Headless("--seed 18446744073709551615 --frames 1", true).code, 0);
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

}  // namespace
