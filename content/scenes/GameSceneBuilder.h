#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace content {

struct GameContent;

// The game scene, loaded afresh for every level: the 3D world (game manager, player, camera,
// effects, slide ray), the map manager with the level maps, and the whole screen UI.
class GameSceneBuilder {
public:
    static constexpr const char* kName = "Game";
    static void Build(engine::Scene& scene, const GameContent& content);
};

}  // namespace content
