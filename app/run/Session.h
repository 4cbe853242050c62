#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run/RunOptions.h"

namespace engine {
class World;
}
namespace scenario {
struct Script;
}

namespace app {

// What every kind of run shares: the world with its store, assets, seed and scenes, and the
// first scene loaded.
class Session {
public:
    explicit Session(const RunOptions& options);
    ~Session();

    engine::World& World() { return *world; }
    // Reads the run's script, if it names one, and takes the scene it asks for; false (with
    // the message printed) when the script is malformed or names no scene there is.
    static bool ReadScript(RunOptions& run, std::optional<scenario::Script>& script);
    // The scene a run starts from when none is named.
    static std::string DefaultScene();
    // Every scene a run can start from.
    static std::vector<std::string> SceneNames();
    // A line on what the run did, for its end.
    std::string Summary() const;
    // Saves what is unsaved; false when the run's progress could not be put on disk (logged),
    // which fails the run. The quit step stays the destructor's: a page whose script is over
    // keeps its scene.
    bool SaveProgress();
    bool ShouldStop(int framesRun, double secondsRun, double defaultSeconds) const;
    // The back key: true when something on screen took it (a popup closed, or the settings
    // opened over a level being played), false when the run should end.
    bool Back();
    // False when no level could be loaded: the game has nothing to play.
    bool Playable() const { return playable; }
    // A scene was loaded; without levels only the sandbox can be.
    bool Started() const { return started; }
    // A level is being played (from the start tap to its end).
    bool LevelRunning() const;

private:
    bool PauseRun();

    const RunOptions& options;
    std::unique_ptr<engine::World> world;
    bool playable = false;
    bool started = false;
};

}  // namespace app
