#pragma once

#include <memory>
#include <vector>

#include "content/data/Catalog.h"
#include "content/data/LevelData.h"
#include "engine/core/WorldModule.h"

namespace engine {
class Template;
}

namespace content {

// What the game scene is made of besides its code: the catalogue and one map per level, built
// once at start-up and reused by every load of the scene.
struct GameContent {
    Catalog catalog;
    // The levels the maps were built from, in play order.
    std::vector<LevelData> levels;
    std::vector<std::shared_ptr<engine::Template>> maps;
    bool showDebugButtons = false;

    // Level maps need the object templates registered first (TrackTemplates::Register).
    static std::shared_ptr<GameContent> FromLevels(Catalog catalog, std::vector<LevelData> levels,
                                                   bool showDebugButtons);
    // New levels for the loads of the game scene from now on; the one on screen stays as built.
    void UseLevels(std::vector<LevelData> newLevels);
};

// Where the world's game content can be found by what changes it while the game runs (the
// level files watched in a window).
struct GameContentModule : engine::WorldModule {
    std::shared_ptr<GameContent> content;
};

}  // namespace content
