/*
 * Checks the world that WorldBuilder puts together: that the references between its objects are
 * set, that it still stands when templates are missing, and that the belt's crusher and the camera
 * are where play needs them. The wiring test collects named results in one table, adds a block for
 * each gun and only then asserts, so a single run names every gap it finds. Most tests read the
 * parts from a PlayerScene that has already loaded and started. The test without templates loads
 * its scene by hand, because PlayerScene would register them.
 */
#include "content/player/WorldBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/data/LevelData.h"
#include "content/player/CameraFollow.h"
#include "engine/io/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Screen.h"
#include "game/core/ItemPoolManager.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"
#include "game/track/Crusher.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/FollowCamEffect.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Clock.h"
#include "game/weapons/Glove.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunBody.h"
#include "game/weapons/Hand.h"
#include "game/weapons/Revolver.h"
#include "tests/content/player/PlayerScene.h"

namespace {

using namespace engine;
using player_test::PlayerScene;

// One row of the wiring table. The result is worked out when the row is made, so a row that reads
// through a reference has to test that reference first.
struct Wire {
    std::string what;
    bool wired;
};

// Expects rather than asserts, so a failed row does not hide the ones after it.
void ExpectAllWired(const std::vector<Wire>& table) {
    for (const Wire& wire : table) {
        EXPECT_TRUE(wire.wired) << wire.what;
    }
}

// Rows for one gun, with the given name in front so that the two guns can be told apart in a
// failure. The gun, revolver and pool in parts are read directly and must be set. Where the gun
// holds a reference to one of the parts, it has to be that very object and not just any.
std::vector<Wire> GunWires(const std::string& name, const content::GunBuilder::Parts& parts) {
    const Gun& gun = *parts.gun;
    std::vector<Wire> table = {
        {name + " revolver", gun.revolver && gun.revolver == parts.revolver},
        {name + " cartridge template", parts.revolver->bulletInGunPrefab != nullptr},
        {name + " bullet pool", gun.bulletPool && gun.bulletPool == parts.bulletPool},
        {name + " bullet template", parts.bulletPool->prefab != nullptr},
        {name + " hand", gun.hand && gun.hand->m_renderer},
        {name + " glove", gun.glove && gun.glove->m_renderer},
        {name + " clock", gun.clock && gun.clock->m_renderer},
        {name + " one model per catalogue gun",
         gun.guns.size() == static_cast<std::size_t>(content::GunModelBuilder::kModelCount)},
    };
    for (std::size_t id = 0; id < gun.guns.size(); ++id) {
        const GunBody* body = gun.guns[id].Get();
        const std::string model = name + " model " + std::to_string(id);
        table.push_back({model, body != nullptr});
        if (!body) {
            // The row above already records the missing model, and there is nothing further to
            // look into.
            continue;
        }
        table.push_back({model + " renderer", body->GetComponent<MeshRenderer>() != nullptr});
        // The size is tested first, so that looks 0 and 1 exist by the time they are read.
        table.push_back({model + " plain and skin looks", body->listMaterial.size() == 2 &&
                                                              body->listMaterial[0] &&
                                                              body->listMaterial[1]});
        table.push_back({model + " muzzles", body->spawnPoint && body->spawnPointChildren1 &&
                                                 body->spawnPointChildren2});
        // Each extra barrel needs its own start and end point besides the barrel itself.
        table.push_back({model + " extra barrels and their slides",
                         body->nong2 && body->nong3 && body->nong2Start && body->nong2End &&
                             body->nong3Start && body->nong3End});
    }
    return table;
}

TEST(WorldBuilderTest, EverySceneReferenceIsWired) {
    PlayerScene scene;
    const auto& parts = scene.parts;
    const Character& character = *parts.player.character;
    const GameObject& player = character.GetGameObject();
    const EffectManager& effects = *parts.effects.effectManager;
    const FollowCamEffect& buffs = *parts.effects.followCamEffect;
    const auto& guns = parts.player.guns;
    // Many rows compare identity and not just presence, which catches a reference to the wrong
    // object, such as both guns sharing one pool. The main gun has to be active together with all
    // its parents, while the second must be switched off itself. The 6 guns and 3 colours are what
    // TestCatalog supplies.
    std::vector<Wire> table = {
        {"game manager's player", parts.gameManager->Player == parts.player.character},
        {"catalogue", parts.gameManager->listGunData.size() == 6},
        {"bullet colours", parts.gameManager->listBulletMaterial.size() == 3},
        {"player layer", player.Layer() == Layers::Player},
        {"character controller", player.GetComponent<CharacterController>() != nullptr},
        {"rigid body", player.GetComponent<Rigidbody>() != nullptr},
        {"two guns", character.guns.size() == 2 && character.guns[0] == guns[0].gun &&
                         character.guns[1] == guns[1].gun},
        {"main gun shown", guns[0].gun->GetGameObject().ActiveInHierarchy()},
        {"second gun hidden", !guns[1].gun->GetGameObject().ActiveSelf()},
        {"guns under the player",
         guns[0].gun->GetGameObject().GetComponentInParent<Character>() == &character},
        {"own pools", guns[0].bulletPool != guns[1].bulletPool},
        {"main camera", parts.camera && parts.camera->isMain && Camera::Main() == parts.camera},
        {"camera follows the player", parts.cameraFollow->target == &player.GetTransform()},
        {"light", Light::Main() == parts.light},
        {"effect manager is the one", &EffectManager::Instance() == &effects},
        {"decal pool", effects.bulletDecalPool && effects.bulletDecalPool->prefab},
        {"piece pool", effects.spherePiecePool && effects.spherePiecePool->prefab},
        {"slide ray", effects.slideRay && effects.slideRay == parts.slideRay.slideRay},
        {"bursts", effects.dirtyEffect && effects.greyDirtyEffect && effects.hitSphereEffect &&
                       effects.bulletDisappearEffect && effects.moneyPackEffect},
        {"buff effects", effects.followCamEffect == parts.effects.followCamEffect &&
                             buffs.listBuffEffect.size() == 4},
        {"belt of the slide ray",
         parts.slideRay.belt && parts.slideRay.belt->ray == parts.slideRay.slideRay},
        {"crusher on the ray",
         parts.slideRay.crusher &&
             parts.slideRay.crusher->GetGameObject().GetComponentInParent<SlideRay>() ==
                 parts.slideRay.slideRay},
        {"fragments and the belt do not touch the runner",
         Physics::GetIgnoreLayerCollision(Layers::Player, Layers::NonTarget)},
    };
    // The table checks only that there are four buff effects; a slot can still be empty, so each
    // gets a row.
    for (const auto& buff : buffs.listBuffEffect) {
        table.push_back({"buff effect set", buff != nullptr});
    }
    for (int i = 0; i < 2; ++i) {
        // Both guns go through the same checks, so the hidden second gun has to be wired as fully
        // as the first.
        const auto gunTable = GunWires(i == 0 ? "gun" : "gun2", guns[i]);
        table.insert(table.end(), gunTable.begin(), gunTable.end());
    }
    ExpectAllWired(table);
}

// The crusher eats what rides to the far end of the belt: its mouth ends where the belt does.
TEST(WorldBuilderTest, TheEndCrusherStandsAtTheFrontOfTheBelt) {
    PlayerScene scene;
    const auto& ray = scene.parts.slideRay;
    // Compares the far faces in world space, not the centres, so belt and crusher may differ in
    // depth and still end together.
    const float beltEnd = ray.belt->GetComponent<BoxCollider>()->bounds().Max().z;
    const float mouthEnd = ray.crusher->GetComponent<BoxCollider>()->bounds().Max().z;
    EXPECT_NEAR(mouthEnd, beltEnd, 1e-4f);
    // The ray has to stand in the side lane that the level data sets, beside the track's middle.
    EXPECT_NEAR(ray.slideRay->GetTransform().Position().x, content::LevelData::sideLaneX, 1e-6f);
}

// Built without its templates the world still stands: the gaps are logged and the rest works.
TEST(WorldBuilderTest, MissingTemplatesAreLoggedAndTheRestIsBuilt) {
    // Has to come before the build, so that no template registered earlier can be found.
    Resources::Clear();
    World world;
    // Created before the scene loads, since the errors looked for below are logged during the
    // build.
    LogCapture log;
    // Declared outside the lambda, which fills it later, when the scene really loads.
    content::WorldBuilder::Parts parts;
    world.Scenes().RegisterScene(
        "Bare", [&](Scene&) { parts = content::WorldBuilder::Build(player_test::TestCatalog()); });
    world.Scenes().LoadScene("Bare");
    // Loading is put off to the end of a frame and the start steps come after that, so the world
    // must run before parts is read.
    world.RunFor(0.2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template at Prefabs/Bullet"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template at Prefabs/SlideRay"));
    ASSERT_TRUE(parts.player.character);
    // The part whose template is missing stays empty, while the player and the effects are still
    // there.
    EXPECT_FALSE(parts.slideRay.slideRay);
    EXPECT_TRUE(parts.effects.effectManager);
    // The runner must also work and not merely exist: it has to get more than 0.3 forward in half
    // a second with no bullet template to fire from.
    parts.player.character->StartGame();
    world.RunFor(0.5);
    EXPECT_GT(parts.player.character->GetTransform().Position().z, 0.3f);
}

TEST(WorldBuilderTest, TheCameraKeepsBehindAndAboveTheRunner) {
    PlayerScene scene;
    Character& runner = *scene.parts.player.character;
    runner.StartGame();
    // Three seconds take the runner well away from its start, so a camera that stayed where it was
    // built would fail the checks below.
    scene.world.RunFor(3.0);
    const glm::vec3 at = runner.GetTransform().Position();
    const glm::vec3 camera = scene.parts.camera->GetTransform().Position();
    EXPECT_GT(at.z, 2.5f);
    EXPECT_LT(camera.z, at.z - 1.f);
    EXPECT_GT(camera.y, at.y + 1.5f);
    // The runner and its gun stay in the lower half of the picture, the track ahead above.
    for (const glm::vec3& point :
         {at, scene.parts.player.guns[0].revolver->GetTransform().Position()}) {
        // Screen points count y upward from the bottom edge, so the lower half is y below half the
        // height. Here z is the distance in front of the camera; it must be positive, as a point
        // behind the camera could still give x and y within the picture.
        const glm::vec3 onScreen = scene.parts.camera->WorldToScreenPoint(point);
        EXPECT_GT(onScreen.z, 0.f);
        EXPECT_GT(onScreen.x, 0.f);
        EXPECT_LT(onScreen.x, static_cast<float>(Screen::Width()));
        EXPECT_GT(onScreen.y, 0.f);
        EXPECT_LT(onScreen.y, Screen::Height() * 0.5f);
    }
    // A point 6 units down the track has to fall in the upper half and still inside the picture,
    // so the player can see what is coming.
    const glm::vec3 ahead = scene.parts.camera->WorldToScreenPoint(at + glm::vec3(0.f, 0.f, 6.f));
    EXPECT_GT(ahead.y, Screen::Height() * 0.5f);
    EXPECT_LT(ahead.y, static_cast<float>(Screen::Height()));
}

}  // namespace
