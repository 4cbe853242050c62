/*
 * Bundles the catalogue with the levels and the maps built from them, ready for scene loads to
 * read.
 */
#include "content/scenes/GameContent.h"

#include "content/levels/LevelMaps.h"

namespace content {

std::shared_ptr<GameContent> GameContent::FromLevels(Catalog catalog, std::vector<LevelData> levels,
                                                     bool showDebugButtons) {
    auto content = std::make_shared<GameContent>();
    content->catalog = std::move(catalog);
    content->showDebugButtons = showDebugButtons;
    content->UseLevels(std::move(levels));
    return content;
}

void GameContent::UseLevels(std::vector<LevelData> newLevels) {
    // Needs catalog already set for its gun count, and runs before newLevels is moved from.
    maps = LevelMaps::BuildAll(newLevels, static_cast<int>(catalog.guns.size()));
    levels = std::move(newLevels);
}

}  // namespace content
