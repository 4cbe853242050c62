#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

// Where the hash a whole level is expected to make is kept. It changes whenever the game moves
// anything differently, on purpose or not; after a change meant to do that, write the new one
// with CHAMBER_UPDATE_HASH=1 (see the README) and commit it with the change.
const std::filesystem::path kStored =
    std::filesystem::path(CHAMBER_SOURCE_DIR) / "tests/app/run/determinism-hash.txt";

// "transform hash c58db567bc5cc136 over 3686 ticks", or empty when the run printed none.
std::string HashOf(const ProgramRun& run) {
    const std::string lead = "Determinism: ";
    const std::size_t at = run.output.find(lead);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t end = run.output.find('\n', at);
    return run.output.substr(at + lead.size(), end - at - lead.size());
}

// The game from its first scene through the game scene's first level, played by the bot, every
// transform hashed every tick: the same at 30, 60 and 144 Hz, and the same as the last time it
// was stored.
TEST(DeterminismTest, AWholeLevelMovesEverythingAlikeAtEveryDisplayRate) {
    std::string first;
    for (const char* frame : {"0.0333333333", "0.0166666667", "0.0069444444"}) {
        SCOPED_TRACE(frame);
        const ProgramRun run = ProgramRun::Headless(
            std::string("--autoplay --levels 1 --seed 3 --hash --fixed-dt ") + frame, false);
        ASSERT_EQ(run.code, 0) << run.output;
        ASSERT_NE(run.output.find("won 1 of 1 levels"), std::string::npos) << run.output;
        const std::string hash = HashOf(run);
        ASSERT_FALSE(hash.empty()) << run.output;
        if (first.empty()) {
            first = hash;
        }
        EXPECT_EQ(hash, first);
    }
    if (std::getenv("CHAMBER_UPDATE_HASH")) {
        std::ofstream(kStored) << first << '\n';
        GTEST_SKIP() << "stored " << first;
    }
    std::ifstream in(kStored);
    std::string stored;
    std::getline(in, stored);
    EXPECT_EQ(first, stored) << "the game moves differently from when " << kStored
                             << " was written; if that is meant, update it (README)";
}

}  // namespace
