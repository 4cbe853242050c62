/*
 * Checks how a running session takes its start level and how edits to level files reach it. The
 * fixture copies the assets to a temporary folder and points the options there, so edits leave the
 * source tree alone. A test then builds a Session from the options, edits a file, polls the watch
 * by hand and runs the world on before looking at the pedestals. The log's console switch and the
 * assets root are shared by the whole process, so the fixture puts both back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/run/LevelFileWatch.h"
#include "app/run/RunOptions.h"
#include "app/run/Session.h"
#include "content/scenes/GameContent.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/track/PedestalTarget.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The stream closes on return, before Replace opens the same file for writing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first match only. ASSERT needs a function returning void and leaves just this one:
// when the text is missing, the failure is recorded, the file stays as it was and the caller goes
// on.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
}

// The game on a copy of the shipped assets, whose level files a designer edits while it runs.
class LevelFileWatchTest : public ::testing::Test {
protected:
    LevelFileWatchTest() {
        engine::Log::SetConsoleEnabled(false);
        // The recursive copy fails on files that already exist, so leftovers of an earlier process
        // with the same id go first.
        fs::remove_all(assets);
        fs::copy(fs::path(CHAMBER_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        options.autoplay = true;  // a fresh store in memory
        options.assetsDir = assets.string();
    }
    ~LevelFileWatchTest() override {
        // Sessions are locals of the test bodies, so they are gone before the root is put back and
        // the copy is deleted.
        engine::Resources::SetAssetsRoot(shippedAssets);
        fs::remove_all(assets);
        engine::Log::SetConsoleEnabled(true);
    }

    // A set ignores order and merges equal counts. Objects no longer alive are skipped, so
    // pedestals of a replaced track do not mix with the new ones.
    static std::set<float> PedestalCounts() {
        std::set<float> counts;
        for (const auto& object : engine::World::Current().Objects()) {
            if (const auto* pedestal = object->GetComponent<PedestalTarget>();
                object->IsAlive() && pedestal) {
                counts.insert(pedestal->count);
            }
        }
        return counts;
    }

    // Member initialisers run before the constructor's body, so this holds the root from before
    // the test builds a session.
    const fs::path shippedAssets = engine::Resources::AssetsRoot();
    // Of this process: CTest runs the tests of one program side by side.
    const fs::path assets =
        fs::temp_directory_path() / ("chamber-level-watch-" + std::to_string(::getpid()));
    RunOptions options;
};

TEST_F(LevelFileWatchTest, TheLevelFlagSetsTheStoredLevelWithinItsLimits) {
    // Values from 1 to 1,000,000 are stored as asked; 0 and -3 rise to 1, and 2,000,000 drops to
    // the upper limit.
    const struct {
        int asked;
        int stored;
    } cases[] = {{7, 7}, {1, 1}, {0, 1}, {-3, 1}, {2'000'000, 1'000'000}};
    for (const auto& c : cases) {
        options.startLevel = c.asked;
        Session session(options);
        EXPECT_EQ(Prefs::SAVELEVEL(), c.stored) << "--level " << c.asked;
    }
}

TEST_F(LevelFileWatchTest, AnEditThatReadsPlaysAtTheNextStartAndOneThatDoesNotIsReported) {
    options.startLevel = 2;
    Session session(options);
    // Created before the first edit, so the files as copied are what later polls are measured
    // against.
    LevelFileWatch watch(session.World(), assets / "levels");
    session.World().RunFor(9.0);
    ASSERT_NE(engine::World::Current().FindFirstObjectOfType<GameManager>(), nullptr);
    ASSERT_EQ(PedestalCounts(), (std::set<float>{14, 24}));
    Clock::time_point now = Clock::now();
    // The time is passed in, so each poll moves one second ahead without waiting for it. An empty
    // result means there is nothing to report.
    EXPECT_FALSE(watch.Poll(now += std::chrono::seconds(1))) << "nothing changed";

    Replace(assets / "levels" / "level02.json", "\"count\": 14", "\"count\": 9");
    const auto reloaded = watch.Poll(now += std::chrono::seconds(1));
    ASSERT_TRUE(reloaded);
    EXPECT_FALSE(reloaded->problem);
    EXPECT_EQ(reloaded->words, "reloaded level02.json");
    // The home screen was waiting for the tap: the track in front of the runner is the new one.
    session.World().RunFor(0.5);
    EXPECT_EQ(PedestalCounts(), (std::set<float>{9, 24}));

    // This looks for the 9 written by the first edit, so the order matters. The file stays valid
    // JSON with a string where a number belongs, which is why the message can name the entry and
    // the field.
    Replace(assets / "levels" / "level02.json", "\"count\": 9", "\"count\": \"nine\"");
    const auto refused = watch.Poll(now += std::chrono::seconds(1));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->problem);
    EXPECT_NE(refused->words.find("level02.json does not read:\nentry "), std::string::npos)
        << refused->words;
    EXPECT_NE(refused->words.find("field 'count':\nexpected a number"), std::string::npos)
        << refused->words;
    EXPECT_NE(refused->words.find("the last good version keeps playing"), std::string::npos);
    // The last good version stays, for this start and the next.
    session.World().RunFor(0.5);
    EXPECT_EQ(PedestalCounts(), (std::set<float>{9, 24}));
    const auto& levels = session.World().FindModule<content::GameContentModule>()->content->levels;
    ASSERT_EQ(levels.size(), 12u);
    // Level 2 sits at index 1, and its name is relative to the assets folder, without the
    // extension.
    EXPECT_EQ(levels[1].file, "levels/level02");
}

}  // namespace
}  // namespace app
