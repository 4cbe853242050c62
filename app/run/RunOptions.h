#pragma once

#include <optional>
#include <string>

#include "app/bot/BotSkill.h"

namespace app {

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
