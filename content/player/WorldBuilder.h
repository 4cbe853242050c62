#pragma once

#include "content/player/EffectsBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/player/SlideRayBuilder.h"
#include "engine/core/Ref.h"

class GameManager;
namespace engine {
class Camera;
class Light;
class Transform;
}  // namespace engine

namespace content {

class CameraFollow;
struct Catalog;

// The game scene's 3D side, as an editor would lay it out in the scene being built: the game
// manager with the catalogue, the player, the camera that follows it, the sun, the effects and
// the slide ray. The game manager's map manager and map, and the user interface, are the
// scene's other builders' to wire.
class WorldBuilder {
public:
    struct Parts {
        engine::Ref<GameManager> gameManager;
        PlayerBuilder::Parts player;
        engine::Ref<engine::Camera> camera;
        engine::Ref<CameraFollow> cameraFollow;
        engine::Ref<engine::Light> light;
        EffectsBuilder::Parts effects;
        SlideRayBuilder::Parts slideRay;
        // Parent of every pool's parked objects.
        engine::Ref<engine::Transform> pools;
    };

    // With the shipped catalogue (assets/catalog.json); without one the lists stay empty and
    // the failure is logged.
    static Parts Build();
    static Parts Build(const Catalog& catalog);
};

}  // namespace content
