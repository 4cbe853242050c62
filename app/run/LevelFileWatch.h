#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "content/data/LevelData.h"

namespace engine {
class World;
}

namespace app {

// Notices, while the game runs, that a level file was saved: a file that reads replaces its
// level for the next start (at once when the home screen waits for the tap, else from the
// next load of the game scene); one that does not read is reported, and the last good version
// of it keeps playing. For designers tuning a level in the window (--watch).
class LevelFileWatch {
public:
    // What to tell the player.
    struct Notice {
        std::string words;
        bool problem = false;
    };

    // How often the files are looked at, in real time.
    static constexpr std::chrono::milliseconds kInterval{500};

    // Watches the .json files of `folder`, which hold the world's levels (named as the loader
    // names them, "levels/<file>"), starting from what they hold now.
    LevelFileWatch(engine::World& world, std::filesystem::path folder);

    // Looks at the files when kInterval has passed since the last look; what changed, if any.
    std::optional<Notice> Poll(std::chrono::steady_clock::time_point now);

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::map<std::string, Stamp> Look() const;
    // Reads one changed file; a problem line when it does not read.
    std::optional<std::string> Reread(const std::string& file);
    void UseGoodLevels();

    engine::World& world;
    const std::filesystem::path folder;
    std::map<std::string, Stamp> stamps;
    // The last version of each file that read, by file name.
    std::map<std::string, content::LevelData> good;
    std::chrono::steady_clock::time_point lastLook{};
};

}  // namespace app
