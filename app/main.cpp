/*
 * Turns the command line into one run of the game and an exit code. main ties the flags to one
 * RunOptions, lets the parser check values one at a time, then has FlagChecks::Run compare the
 * options with each other before Play picks the window or the headless runner. Usage mistakes end
 * with code 2 and a line on stderr. The signal handlers go in before the run starts and are asked
 * after it ends, so a stopped run reports the signal in place of its own code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/WindowRunner.h"
#include "app/run/EndSignals.h"
#include "app/run/FlagChecks.h"
#include "app/run/HeadlessRunner.h"
#include "app/run/RunOptions.h"
#include "app/run/Session.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"

namespace {

// "540x960" -> width and height; anything else is a usage error.
std::string ParseSize(const std::string& text, app::RunOptions& options) {
    int width = 0;
    int height = 0;
    char tail = 0;
    // The final %c catches leftovers: "540x960" converts two values and passes, "540x960p"
    // converts three and "540" one, so both of those are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 64 ||
        height < 64 || width > 8192 || height > 8192) {
        return "--size wants WIDTHxHEIGHT between 64 and 8192, got '" + text + "'";
    }
    // Written after the checks, so a refused text leaves the options as they were.
    options.width = width;
    options.height = height;
    return {};
}

// Reads environment variables and opens nothing, so true is only a good sign: Play still handles a
// window that fails to open. SDL_VIDEODRIVER counts because a driver picked by hand may need no
// display server.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // A variable set to an empty text counts as unset.
        if (const char* value = std::getenv(name); value && *value) {
            return true;
        }
    }
    return false;
}

std::string DefaultPrefsPath() {
    const std::string path = engine::PreferenceStore::DefaultPath().string();
    return path.empty() ? std::string("prefs.json") : path;
}

constexpr const char* kKeys =
    "\nKeys in the window: drag with the mouse to steer; Escape closes the open popup, opens\n"
    "the settings (which pause) during a run and quits on the home screen; F3 shows frame\n"
    "statistics; F12 saves a screenshot to the working folder and prints its path.\n";

// The validator sees the typed text before it is converted, and a non-empty return is the refusal.
// The limits are captured by value because the lambda outlives this call.
CLI::Validator NumberFrom(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) { return app::FlagChecks::Number(text, min, max); },
        "NUMBER");
}

// For checks that need no limits; `name` is the value's type as the help prints it.
CLI::Validator Checked(std::string (*check)(const std::string&), const char* name) {
    return CLI::Validator([check](std::string& text) { return check(text); }, name);
}

// Parsing writes through references to `options`, so the object must stay in place until the parse
// is done. --script and --autoplay are defined ahead of the options that exclude or need them,
// because those take their pointers.
void DefineOptions(CLI::App& cli, app::RunOptions& options) {
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_flag("--debug", options.debug, "Show the debug buttons of the main screen");
    cli.add_option("--scene", options.scene, "Scene to start from")
        ->default_str(app::Session::DefaultScene())
        ->check(CLI::IsMember(app::Session::SceneNames()));
    // The upper limit stays below 2147483647, the most the frame loop's int counter can hold.
    cli.add_option("--frames", options.frames, "Quit after N frames")
        ->check(CLI::Range(1, 1'000'000'000));
    cli.add_option("--seconds", options.seconds,
                   "Quit after S seconds of game clock, the sum of the frame steps (in a window "
                   "without --fixed-dt that is wall time). Default: 10 headless; no end in a "
                   "window, with a script, a replay or the bot")
        ->check(NumberFrom(0.001, 1e7));
    cli.add_option("--fixed-dt", options.fixedDt,
                   "Advance every frame by exactly S seconds (headless 1/60; a window takes the "
                   "real frame times)")
        ->check(NumberFrom(0.0001, 0.1));
    cli.add_option("--seed", options.seed, "Seed of the random numbers")
        ->default_str("1")
        ->check(Checked(app::FlagChecks::Seed, "SEED"));
    cli.add_option("--prefs", options.prefsPath,
                   "Preference file to use (a run with the bot, a script, a trace, a recording "
                   "or a replay keeps a fresh one in memory unless this is given)")
        ->default_str(DefaultPrefsPath())
        ->check(Checked(app::FlagChecks::SavePath, "FILE"));
    cli.add_option("--assets", options.assetsDir, "Folder of the data files")
        ->default_str(engine::Resources::AssetsRoot().string())
        ->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", options.screenshotPath,
                   "Save a PNG screenshot to PATH and end the run (needs a window; without a "
                   "display SDL draws off screen)")
        ->check(Checked(app::FlagChecks::NewFile, "PATH"));
    // capture_default_str reads the field at this moment, so the help follows the default that
    // RunOptions sets.
    cli.add_option("--screenshot-at", options.screenshotAt,
                   "Seconds of game clock into the run for it")
        ->capture_default_str()
        ->check(NumberFrom(0, 1e7));
    cli.add_flag("--hash", options.hash,
                 "Print a hash of every transform's pose over all ticks at the end: runs that "
                 "should play alike hash alike");
    cli.add_flag("--hash-ticks", options.hashEachTick,
                 "Print each tick's hash too, to find the first tick where two runs part");
    cli.add_flag("--stats", options.stats,
                 "Print frame-time statistics at exit (and put wall-clock times in the trace)");
    cli.add_option("--log-level", options.logLevel,
                   "What the console prints: debug adds the ads and SDK chatter; traces, "
                   "scripts and tests see every line whatever the level")
        ->capture_default_str()
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    auto* script = cli.add_option("--script", options.scriptPath,
                                  "Follow a scenario script (JSON; runs headless)")
                       ->check(CLI::ExistingFile);
    cli.add_option("--trace", options.tracePath,
                   "Write a JSON trace of the run: events, log, outcomes, stored values")
        ->check(Checked(app::FlagChecks::NewFile, "PATH"));
    cli.add_option("--record", options.recordPath, "Record the run's input and settings to FILE")
        ->check(Checked(app::FlagChecks::NewFile, "PATH"));
    // The parser applies an exclusion both ways, so --script need not name --replay in turn.
    cli.add_option("--replay", options.replayPath, "Replay a recorded run (runs headless)")
        ->check(CLI::ExistingFile)
        ->excludes(script);
    auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                  "Let the bot play (from a fresh save unless --prefs is given)")
                         ->excludes(script);
    // The need runs one way: --levels without --autoplay is refused, while --autoplay alone is
    // fine.
    cli.add_option("--levels", options.levels, "Levels the bot plays in a row")
        ->capture_default_str()
        ->check(CLI::Range(1, 10'000))
        ->needs(autoplay);
    // A ValidationError is a ParseError, so one thrown in this callback ends in main's catch like
    // a failed check does, with one line on stderr and exit code 2.
    cli.add_option_function<std::string>(
           "--bot-skill",
           [&options](const std::string& name) {
               const auto skill = bot::ParseSkill(name);
               if (!skill) {
                   throw CLI::ValidationError("--bot-skill is none, best or noisy, got '" + name +
                                              "'");
               }
               options.botSkill = *skill;
           },
           "How the bot steers: none, best (default) or noisy (late and inexact, as a person)")
        ->needs(autoplay);
    cli.add_option("--level-log", options.levelLogPath,
                   "Write a JSON line per level the bot played (outcome, time, money, blocker)")
        ->check(Checked(app::FlagChecks::NewFile, "FILE"))
        ->needs(autoplay);
    cli.add_option("--level", options.startLevel,
                   "Start at level N: the stored level becomes N (1 to 1000000, as any stored "
                   "level), so the save goes on from there");
    cli.add_flag("--watch", options.watch,
                 "In a window: a saved level file plays from the next start; one that does not "
                 "read is reported and its last good version keeps playing");
    // One text fills two fields, so a function takes it instead of a bound variable. The default
    // given here is help text; without the flag, width and height keep their values from
    // RunOptions.
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (auto error = ParseSize(text, options); !error.empty()) {
                   throw CLI::ValidationError(error);
               }
           },
           "Window size WIDTHxHEIGHT; portrait 9:16 to 9:21.6 is filled, other shapes get bars")
        ->default_str("540x960");
    cli.footer(kKeys);
}

// Picks the runner: headless, the window, or headless when no window can be had.
int Play(app::RunOptions options) {
    // The parser lets four names through for --log-level, so the lookup is dereferenced untested.
    // A name added to that list must be known to ConsoleLevelNamed as well.
    engine::Log::SetConsoleLevel(*app::ConsoleLevelNamed(options.logLevel));
    // This test and the next come before headless is widened below, so they judge what was typed.
    // After it, a plain script with --watch would be told to drop a --headless nobody gave.
    if (options.headless && !options.screenshotPath.empty()) {
        std::fprintf(stderr,
                     "chamber-run: --headless draws nothing, so it takes no screenshot; drop "
                     "--headless (without a display the picture is drawn off screen)\n");
        return 2;
    }
    if (options.headless && options.watch) {
        std::fprintf(stderr,
                     "chamber-run: --watch reloads levels for a person playing in the window; "
                     "drop --headless\n");
        return 2;
    }
    // Scripts and replays run headless, as fast as frames can be stepped; a script with a
    // screenshot is drawn, so a moment it reaches can be looked at.
    options.headless = options.headless || !options.replayPath.empty() ||
                       (!options.scriptPath.empty() && options.screenshotPath.empty());
    // A script's waits are counted on its own clock; in a window at real time the first
    // scene's loading took them all, so a drawn script keeps the clock it has headless.
    if (!options.scriptPath.empty() && !options.fixedDt) {
        // The frame loop uses a set fixedDt at either pace, so this holds in the window too. A
        // --fixed-dt from the user is kept.
        options.fixedDt = app::RunOptions::kScriptStep;
    }
    if (options.headless) {
        return app::HeadlessRunner(options).Run();
    }
    if (!HasDisplay()) {
        // HasDisplay also says no to an SDL_VIDEODRIVER that is set but empty, so setenv is told
        // to overwrite.
        if (!options.screenshotPath.empty()) {
            // A picture needs no screen: SDL draws into memory.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        } else {
            // Replays and undrawn scripts have already left through the branch above. A run
            // without the bot, --frames or --seconds ends after the frame loop's 10 s of game
            // time.
            std::puts("chamber-run: no display found; running headless for a short while instead");
            return app::HeadlessRunner(options).Run();
        }
    }
    const int code = app::WindowRunner(options).Run();
    // A display was named but gave no window. With a screenshot asked for, the code is returned
    // instead, as a headless run draws nothing and could not make the picture.
    if (code == app::WindowRunner::kNoWindow && options.screenshotPath.empty()) {
        std::puts("chamber-run: no window could be opened; running headless instead");
        return app::HeadlessRunner(options).Run();
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Declared before `cli`, whose options refer to its fields.
    app::RunOptions options;
    CLI::App cli{"Chamber Run: a shooting runner. Drag to steer; the guns fire by themselves."};
    DefineOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its catch must stand first; otherwise --help
        // would be reported as a mistake and return 2.
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        // One line and the usage exit code: scripts and people both see what went wrong.
        std::fprintf(stderr, "chamber-run: %s (see --help)\n", error.what());
        return 2;
    }
    // Runs after the parse because it needs the finished options: it compares paths and times
    // across flags, which a validator of one value cannot do.
    if (const std::string problem = app::FlagChecks::Run(options); !problem.empty()) {
        std::fprintf(stderr, "chamber-run: %s\n", problem.c_str());
        return 2;
    }
    // Installed before Play, so a signal that comes while the scene is still loading raises the
    // flag too.
    app::EndSignals::Install();
    const int code = Play(options);
    if (const int signal = app::EndSignals::Received()) {
        std::fprintf(stderr, "chamber-run: stopped by %s, after the quit step\n",
                     strsignal(signal));
        // The shell's convention for a run ended by a signal: SIGINT, number 2, gives 130 and
        // SIGTERM, number 15, gives 143. It takes the place of whatever code the run returned.
        return 128 + signal;
    }
    return code;
}
