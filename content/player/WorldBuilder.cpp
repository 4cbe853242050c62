/*
 * Assembles the 3D side of the scene from a catalogue, loaded here or given by the caller. The
 * parts are built in the order they need one another: the manager's skins feed the player, the
 * player is what the camera and the buffs attach to, and the slide ray goes to the effects. The
 * references are gathered in Parts for the scene's other builders.
 */
#include "content/player/WorldBuilder.h"

#include <optional>

#include "content/data/Catalog.h"
#include "content/data/CatalogLoader.h"
#include "content/models/ModelBuilder.h"
#include "content/player/CameraFollow.h"
#include "content/player/CollisionMatrix.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"

namespace content {

using namespace engine;

namespace {

constexpr glm::vec4 kSky{0.55f, 0.78f, 0.96f, 1.f};

GameManager& BuildGameManager(const Catalog& catalog) {
    GameManager& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    CatalogLoader::Fill(manager, catalog);
    // Cleared after Fill, so the list holds just the materials made below, one per catalogue
    // colour and in the same order: index 0 is named bullet_0.
    manager.listBulletMaterial.clear();
    for (std::size_t i = 0; i < catalog.bulletColours.size(); ++i) {
        manager.listBulletMaterial.push_back(std::make_shared<Material>(
            "Materials/bullet_" + std::to_string(i), catalog.bulletColours[i]));
    }
    // Only logged: the manager is still returned, with an empty material list.
    if (manager.listBulletMaterial.empty()) {
        Log::Error("WorldBuilder: the catalogue has no bullet colours");
    }
    return manager;
}

Light& BuildSun() {
    GameObject& sun = GameObject::Create("Directional Light");
    sun.GetTransform().SetEulerAngles({50.f, -30.f, 0.f});
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.8f;
    light.ambient = {0.48f, 0.48f, 0.52f};
    return light;
}

// Returns the camera and hands its follower back through `follow`, which is overwritten whatever
// it held.
Camera& BuildCamera(Transform& player, CameraFollow*& follow) {
    GameObject& object = GameObject::Create("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60.f;
    // A tall phone sees more sky and road, never less of the track's width.
    camera.fitWidthAspect = Canvas::referenceWidth / Canvas::referenceHeight;
    camera.backgroundColour = kSky;
    object.AddComponent<AudioListener>();
    follow = &object.AddComponent<CameraFollow>();
    follow->target = player;
    // The target has to be set first, since the place jumped to is measured from it. Without the
    // jump the camera would glide in from where it was created.
    follow->Snap();
    return camera;
}

}  // namespace

WorldBuilder::Parts WorldBuilder::Build() {
    std::optional<Catalog> catalog = CatalogLoader::Load();
    if (!catalog) {
        Log::Error("WorldBuilder: no catalogue; the game manager's lists stay empty");
        // An empty catalogue still yields a full set of objects, so callers get a scene to work
        // with even when loading fails.
        return Build(Catalog{});
    }
    return Build(*catalog);
}

WorldBuilder::Parts WorldBuilder::Build(const Catalog& catalog) {
    CollisionMatrix::Apply();
    Parts parts;
    GameManager& manager = BuildGameManager(catalog);
    parts.gameManager = manager;
    Transform& pools = GameObject::Create("Pools").GetTransform();
    parts.pools = pools;
    // Needs the manager filled already, because the guns take their looks from its skin list, and
    // the pools' parent made, because the bullet pools go under it.
    parts.player = PlayerBuilder::Build(manager.listSkinData, pools);
    manager.Player = parts.player.character;
    Transform& player = parts.player.character->GetTransform();
    CameraFollow* follow = nullptr;
    parts.camera = BuildCamera(player, follow);
    parts.cameraFollow = follow;
    parts.light = BuildSun();
    parts.slideRay = SlideRayBuilder::Build();
    // Comes after the slide ray, whose pointer it takes; that pointer is null if the ray was not
    // built.
    parts.effects = EffectsBuilder::Build(pools, player, parts.slideRay.slideRay.Get());
    return parts;
}

}  // namespace content
