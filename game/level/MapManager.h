#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Template;
}

// Builds the track of the stored level from one template per level, in level order.
class MapManager : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Template>> maps;

    // Creates the current level's track under this object.
    void LoadMap();
};
