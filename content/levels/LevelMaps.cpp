/*
 * Turns the list of level data into map templates by running the builder on each entry, so index i
 * of the result belongs to level i.
 */
#include "content/levels/LevelMaps.h"

#include "content/data/LevelData.h"
#include "content/levels/LevelMapBuilder.h"

namespace content {

std::vector<std::shared_ptr<engine::Template>> LevelMaps::BuildAll(
    const std::vector<LevelData>& levels, int gunCount) {
    std::vector<std::shared_ptr<engine::Template>> maps;
    maps.reserve(levels.size());
    for (const LevelData& level : levels) {
        maps.push_back(LevelMapBuilder::Build(level, gunCount));
    }
    return maps;
}

}  // namespace content
