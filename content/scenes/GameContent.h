#pragma once

#include <memory>
#include <vector>

#include "content/data/Catalog.h"

namespace engine {
class Template;
}

namespace content {

struct LevelData;

// What the game scene is made of besides its code: the catalogue and one map per level, built
// once at start-up and reused by every load of the scene.
struct GameContent {
    Catalog catalog;
    std::vector<std::shared_ptr<engine::Template>> maps;
    bool showDebugButtons = false;

    // Level maps need the object templates registered first (TrackTemplates::Register).
    static std::shared_ptr<GameContent> FromLevels(Catalog catalog,
                                                   const std::vector<LevelData>& levels,
                                                   bool showDebugButtons);
};

}  // namespace content
