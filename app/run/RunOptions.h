#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/bot/BotSkill.h"
#include "engine/io/Log.h"

namespace app {

// The console level a --log-level names ("debug" adds the outside services' chatter); none for
// a name it does not know.
inline std::optional<engine::Log::ConsoleLevel> ConsoleLevelNamed(std::string_view name) {
    using Level = engine::Log::ConsoleLevel;
    constexpr std::array<std::pair<std::string_view, Level>, 4> kLevels = {{
        {"debug", Level::Debug},
        {"info", Level::Info},
        {"warning", Level::Warning},
        {"error", Level::Error},
    }};
    for (const auto& [levelName, level] : kLevels) {
        if (levelName == name) {
            return level;
        }
    }
    return std::nullopt;
}

// Everything the command line can set for one run.
struct RunOptions {
    // The frame step of a script's run when none is given, in a window as headless.
    static constexpr double kScriptStep = 1.0 / 60.0;

    bool headless = false;
    // Shows the main screen's debug buttons (money and guns, hide the in-game UI).
    bool debug = false;
    std::string scene;
    std::optional<int> frames;
    std::optional<double> seconds;
    // Every frame advances exactly this much when set: repeatable runs.
    std::optional<double> fixedDt;
    std::optional<unsigned long long> seed;
    std::string prefsPath;
    std::string assetsDir;
    std::string screenshotPath;
    double screenshotAt = 1.0;
    bool stats = false;
    // What the console prints: debug, info, warning or error.
    std::string logLevel = "info";
    int width = 540;
    int height = 960;
    std::string scriptPath;
    std::string tracePath;
    std::string recordPath;
    std::string replayPath;
    // The bot plays this many levels in a row.
    bool autoplay = false;
    int levels = 1;
    bot::BotSkill botSkill = bot::BotSkill::Best;
    // A JSON line per level the bot played, for the balance report.
    std::string levelLogPath;
    // The level to start at: the stored level is set to it, within the stored level's limits.
    std::optional<int> startLevel;
    // A window notices level files being saved and plays the edited levels from the next start.
    bool watch = false;
    // Prints a hash of every transform's pose over all ticks at the end, and with
    // `hashEachTick` each tick's own: runs that should play alike can be compared.
    bool hash = false;
    bool hashEachTick = false;
    // Frames run per frame shown, the last of them drawn: the browser tests play long scripts
    // faster than the display.
    int stepsPerFrame = 1;

    // A run meant to be compared with another must not start from whatever the player's save
    // holds: without --prefs it gets an empty store of its own, kept in memory.
    bool UsesFreshStore() const {
        return prefsPath.empty() && !(!autoplay && scriptPath.empty() && tracePath.empty() &&
                                      recordPath.empty() && replayPath.empty());
    }
};

}  // namespace app
