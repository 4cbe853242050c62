/*
 * Polls the level files of one folder and turns differences in write time or size into new levels
 * for the game and a message for the screen. The constructor takes the first stamps and fills
 * `good` from the levels the game already holds. Poll compares a new look with the old stamps and
 * sends changed files through Reread, which updates `good` when a file parses; UseGoodLevels then
 * hands the content the whole of `good`, not just the edited level. Both maps are keyed by file
 * name with its extension, while the loader's names come from AssetName.
 */
#include "app/run/LevelFileWatch.h"

#include <vector>

#include "content/data/LevelLoader.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/GameSceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "game/level/GameManager.h"
#include "game/panels/BasePanel.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// As the loader names a level file of the assets (its messages and LevelData::file).
std::string AssetName(const std::string& file) {
    // stem() drops folder and extension, so "a.json" becomes the default folder plus "/a". The
    // constructor's lookup and the prefix cut in Reread depend on exactly this form.
    return std::string(content::LevelLoader::defaultFolder) + "/" + fs::path(file).stem().string();
}

// The home screen waits for the tap, with no popup open: a fresh track can replace the one
// shown without taking anything from the player.
bool WaitingForTap(engine::World& world) {
    const engine::Scene* scene = world.Scenes().GetActiveScene();
    const GameManager* game = world.FindFirstObjectOfType<GameManager>();
    if (!scene || scene->Name() != content::GameSceneBuilder::kName || !game || game->IsPlaying) {
        return false;
    }
    for (const auto& object : world.Objects()) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->GetComponent<BasePanel>()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Members are initialized in the order they are declared, so `folder` must stay declared before
// `stamps`: Look() already reads it here.
LevelFileWatch::LevelFileWatch(engine::World& world, fs::path folder)
    : world(world), folder(std::move(folder)), stamps(Look()) {
    // The pointers lead into the content's own levels and serve this constructor alone; `good`
    // gets copies, so it outlives a later change of those levels.
    std::map<std::string, const content::LevelData*> loaded;
    if (const auto* slot = world.FindModule<content::GameContentModule>(); slot && slot->content) {
        for (const content::LevelData& level : slot->content->levels) {
            loaded.emplace(level.file, &level);
        }
    }
    for (const auto& [file, stamp] : stamps) {
        if (const auto found = loaded.find(AssetName(file)); found != loaded.end()) {
            good.emplace(file, *found->second);
            continue;
        }
        // A file the game did not load under this name is read here, so that the first edit of
        // another file cannot leave it out; the loader has told about it already.
        const bool console = engine::Log::IsConsoleEnabled();
        // The parameter `folder` has been moved from by now, which is why the read below goes
        // through this->folder.
        engine::Log::SetConsoleEnabled(false);
        std::string readError;
        if (const auto text = engine::TextFile::Read(this->folder / file, readError)) {
            if (auto level = content::LevelLoader::Parse(AssetName(file), *text)) {
                good.emplace(file, std::move(*level));
            }
        }
        // Puts back the setting found before, so a console that was already off stays off.
        engine::Log::SetConsoleEnabled(console);
    }
}

std::map<std::string, LevelFileWatch::Stamp> LevelFileWatch::Look() const {
    std::map<std::string, Stamp> found;
    std::error_code error;
    // The overloads that take an error code do not throw: a folder that cannot be opened gives an
    // empty map.
    for (fs::directory_iterator item(folder, error), end; !error && item != end;
         item.increment(error)) {
        std::error_code itemError;
        if (item->path().extension() != ".json" || !item->is_regular_file(itemError)) {
            continue;
        }
        Stamp stamp{item->last_write_time(itemError), item->file_size(itemError)};
        if (!itemError) {
            found.emplace(item->path().filename().string(), stamp);
        }
    }
    return found;
}

std::optional<LevelFileWatch::Notice> LevelFileWatch::Poll(
    std::chrono::steady_clock::time_point now) {
    // lastLook moves on when a look is really made, so calls in between cost a subtraction and
    // touch no file.
    if (now - lastLook < kInterval) {
        return std::nullopt;
    }
    lastLook = now;
    std::map<std::string, Stamp> seen = Look();
    if (seen == stamps) {
        return std::nullopt;
    }
    std::vector<std::string> reloaded;
    std::vector<std::string> problems;
    for (const auto& [file, stamp] : seen) {
        // A file that is new, or whose time or size differs, is read again; one with an equal
        // stamp is skipped.
        const auto before = stamps.find(file);
        if (before != stamps.end() && before->second == stamp) {
            continue;
        }
        if (std::optional<std::string> problem = Reread(file)) {
            // The screen is narrow: the field on one line, what is wrong with it on the next.
            if (const std::size_t field = problem->find("': "); field != std::string::npos) {
                problem->replace(field, 3, "':\n");
            }
            problems.push_back(file + " does not read:\n" + *problem);
        } else {
            reloaded.push_back(file);
        }
    }
    for (const auto& [file, stamp] : stamps) {
        // A removed file is told about if it had a good version to take away; one that did not
        // read had no level in play.
        if (!seen.count(file) && good.erase(file)) {
            reloaded.push_back(file + " (removed)");
        }
    }
    // Replaced after both loops, which compare against the old stamps, and also when a file did
    // not read: a broken file is reported once and tried again after its next change, not at every
    // look.
    stamps = std::move(seen);
    if (!reloaded.empty()) {
        UseGoodLevels();
    }
    Notice notice;
    for (const std::string& line : problems) {
        notice.words += (notice.words.empty() ? "" : "\n") + line;
    }
    if (!problems.empty()) {
        notice.problem = true;
        notice.words += "\nthe last good version keeps playing";
    }
    for (const std::string& file : reloaded) {
        notice.words += (notice.words.empty() ? "" : "\n") + std::string("reloaded ") + file;
    }
    // The words can be empty although the stamps differ, as when the one change is the removal of
    // a file without a good version.
    return notice.words.empty() ? std::nullopt : std::optional<Notice>(notice);
}

std::optional<std::string> LevelFileWatch::Reread(const std::string& file) {
    std::string readError;
    const std::optional<std::string> text = engine::TextFile::Read(folder / file, readError);
    if (!text) {
        engine::Log::Error("Levels: " + AssetName(file) + ": cannot be read: " + readError);
        return "cannot be read: " + readError;
    }
    // The loader logs every problem; the first one is what the screen has room for.
    std::optional<std::string> first;
    // The listener writes to the local `first` by reference, so it has to be removed before this
    // function returns.
    const engine::Log::ListenerId listener =
        engine::Log::AddListener([&first](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && !first) {
                first = std::string(line);
            }
        });
    std::optional<content::LevelData> level = content::LevelLoader::Parse(AssetName(file), *text);
    engine::Log::RemoveListener(listener);
    if (!level) {
        engine::Log::Warning("Levels: " + AssetName(file) +
                             " changed but does not read; its last good version keeps playing");
        const std::string prefix = "Levels: " + AssetName(file) + ": ";
        // Poll puts the file name before the problem, so the loader's own prefix would name the
        // file twice on a narrow screen.
        if (first && first->rfind(prefix, 0) == 0) {
            first->erase(0, prefix.size());
        }
        return first.value_or("does not read");
    }
    engine::Log::Info("Levels: " + AssetName(file) + " reloaded");
    good.insert_or_assign(file, std::move(*level));
    return std::nullopt;
}

void LevelFileWatch::UseGoodLevels() {
    auto* slot = world.FindModule<content::GameContentModule>();
    // With no good level left the content is not touched and keeps the levels it has.
    if (!slot || !slot->content || good.empty()) {
        return;
    }
    std::vector<content::LevelData> levels;
    // Copied, not moved: `good` must still hold the unedited levels when the next file changes.
    for (const auto& [file, level] : good) {
        levels.push_back(level);
    }
    slot->content->UseLevels(std::move(levels));
    if (WaitingForTap(world)) {
        world.Scenes().LoadScene(content::GameSceneBuilder::kName);
    }
}

}  // namespace app
