#pragma once

#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace content {

struct LevelData;

// The maps of all levels, for MapManager.maps.
class LevelMaps {
public:
    // One template per level, in the order given (the levels' play order).
    static std::vector<std::shared_ptr<engine::Template>> BuildAll(
        const std::vector<LevelData>& levels, int gunCount);
};

}  // namespace content
