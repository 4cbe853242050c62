/*
 * Bundles the catalogue, the level maps and the debug flag into one shared object.
 */
#include "content/scenes/GameContent.h"

#include "content/levels/LevelMaps.h"

namespace content {

std::shared_ptr<GameContent> GameContent::FromLevels(Catalog catalog,
                                                     const std::vector<LevelData>& levels,
                                                     bool showDebugButtons) {
    auto content = std::make_shared<GameContent>();
    // Counted before the catalogue is moved into the content below; after that move the parameter
    // must not be read.
    const int gunCount = static_cast<int>(catalog.guns.size());
    content->maps = LevelMaps::BuildAll(levels, gunCount);
    content->catalog = std::move(catalog);
    content->showDebugButtons = showDebugButtons;
    return content;
}

}  // namespace content
