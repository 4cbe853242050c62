#pragma once

#include <string_view>
#include <vector>

#include "app/scenario/Script.h"
#include "game/core/Observer.h"

namespace engine {
class World;
}

namespace scenario {

// Hears every level's end on the game's event hub. It is no scene object, so it outlives scene
// loads; it leaves the hub when it goes, unless the world it joined has gone first.
class LevelListener {
public:
    struct Level {
        int frame = 0;
        double time = 0.0;
        LevelOutcome outcome = LevelOutcome::None;
    };

    // Joins the current world's hub.
    LevelListener();
    ~LevelListener();
    LevelListener(const LevelListener&) = delete;
    LevelListener& operator=(const LevelListener&) = delete;

    const std::vector<Level>& Levels() const { return levels; }
    // The last level's outcome; None before any level has ended.
    LevelOutcome LastOutcome() const;

    // "won", "lost", "none": the words scripts and traces use.
    static std::string_view OutcomeName(LevelOutcome outcome);

private:
    void OnCompleteGame(ObserverData data);

    engine::World* world;
    std::vector<Level> levels;
};

}  // namespace scenario
