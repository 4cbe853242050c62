/*
 * Checks the built player in a live scene that is stepped by hand: which gun model and glove the
 * saved choices show, how bullets leave the gun and return to their pool, how the runner meets
 * pushes, walls and triggers, and how the second gun is placed. PlayerScene's constructor writes
 * the saved choices, loads the scene and runs the frames that start it, so a test begins with a
 * player that is built but not yet running. StartGame sets it running and firing, and stepping the
 * world then moves time on.
 */
#include "content/player/PlayerBuilder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/data/LevelData.h"
#include "content/templates/TrackTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ItemPoolManager.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Glove.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunBody.h"
#include "game/weapons/Revolver.h"
#include "game/weapons/Target.h"
#include "tests/content/player/PlayerScene.h"

namespace {

using namespace engine;
using player_test::PlayerScene;

constexpr int kModels = content::GunModelBuilder::kModelCount;

// The first gun is the one in use from the start. The reference is good only as long as the scene
// it came from.
Gun& MainGun(PlayerScene& scene) {
    return *scene.parts.player.guns[0].gun;
}

// Reads each model's own switch, not its parents', so the answer is the same for a gun that is
// itself hidden.
std::vector<const GunBody*> ShownModels(const Gun& gun) {
    std::vector<const GunBody*> shown;
    for (const auto& model : gun.guns) {
        if (model->GetGameObject().ActiveSelf()) {
            shown.push_back(model.Get());
        }
    }
    return shown;
}

// Every bullet in flight, wherever it came from.
std::vector<Bullet*> FlyingBullets() {
    std::vector<Bullet*> flying;
    for (const auto& object : World::Current().Objects()) {
        // The world's list can still hold destroyed objects, so life is checked before the
        // component is asked for. Bullets resting in the pool drop out below, as they are inactive
        // or not moving.
        Bullet* bullet = object->IsAlive() ? object->GetComponent<Bullet>() : nullptr;
        if (bullet && object->ActiveInHierarchy() && bullet->isMoving) {
            flying.push_back(bullet);
        }
    }
    return flying;
}

TEST(PlayerBuilderTest, EachSavedGunIdShowsItsOwnModelInItsSavedLook) {
    struct Case {
        int saved;
        int skin;
        int shown;
    };
    // Ids 0 to 5 show the model of the same number. Id 9 lies past the last model and is expected
    // to show the last one, kModels - 1. Skins 0 and 1 alternate so that both looks come up.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 2},          {3, 1, 3},
                          {4, 0, 4}, {5, 1, 5}, {9, 0, kModels - 1}};
    for (const Case& c : cases) {
        // Each case needs a scene of its own, because the saved ids are written before the scene
        // is built.
        PlayerScene scene(c.saved, c.skin);
        const Gun& gun = MainGun(scene);
        const std::vector<const GunBody*> shown = ShownModels(gun);
        // Must stop the test on failure, since shown[0] is read right after.
        ASSERT_EQ(shown.size(), 1u) << "gun id " << c.saved;
        EXPECT_EQ(shown[0], gun.guns[c.shown].Get()) << "gun id " << c.saved;
        EXPECT_EQ(gun.currentGunBody, gun.guns[c.shown]);
        const MeshRenderer& look = *shown[0]->GetComponent<MeshRenderer>();
        EXPECT_EQ(look.material, shown[0]->listMaterial[c.skin]) << "gun id " << c.saved;
        // The skin is the catalogue's skin of that very gun.
        EXPECT_EQ(
            shown[0]->listMaterial[1],
            scene.parts.gameManager->listSkinData[static_cast<std::size_t>(c.shown)].material);
        // The cylinder was rebuilt for this model: five chambers at the gun.
        EXPECT_EQ(gun.revolver->ListRevolve.size(), 5u);
        // The revolver keeps its own reference to the model, which has to change together with the
        // gun's.
        EXPECT_EQ(gun.revolver->currentGunBody, gun.guns[c.shown]);
    }
}

TEST(PlayerBuilderTest, EveryGunModelHasAShapeOfItsOwn) {
    PlayerScene scene;
    // The set drops repeats, so two models alike in both triangle count and width leave it smaller
    // than kModels. A difference in either one is enough.
    std::set<std::pair<int, float>> shapes;
    for (const auto& model : MainGun(scene).guns) {
        const Mesh& shell = *model->GetComponent<MeshRenderer>()->mesh;
        shapes.insert({shell.TriangleCount(), shell.GetBounds().Size().x});
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kModels));
}

TEST(PlayerBuilderTest, TheGloveShowsOnlyWhenWornAndInTheWornGlovesColour) {
    {
        // The inner scope ends this scene, with its world and registered templates, before the
        // next one registers its own. The default glove id of -1 means none is worn.
        PlayerScene bare;
        EXPECT_FALSE(MainGun(bare).glove->GetGameObject().ActiveSelf());
    }
    PlayerScene gloved(0, 0, 0);
    const Glove& glove = *MainGun(gloved).glove;
    EXPECT_TRUE(glove.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(glove.m_renderer->material, gloved.parts.gameManager->listGloveData[0].material);
}

TEST(PlayerBuilderTest, StartedPlayerFiresBulletsFromItsGunsPoolAlongPlusZ) {
    PlayerScene scene;
    Gun& gun = MainGun(scene);
    ItemPoolManager& pool = *scene.parts.player.guns[0].bulletPool;
    EXPECT_TRUE(FlyingBullets().empty());
    scene.parts.player.character->StartGame();
    // Long enough for a first shot, yet shorter than the 0.4 s or so that a bullet flies.
    scene.world.RunFor(0.15);

    const std::vector<Bullet*> flying = FlyingBullets();
    ASSERT_FALSE(flying.empty());
    const glm::vec3 muzzle = gun.currentGunBody->spawnPoint->Position();
    std::vector<glm::vec3> before;
    for (Bullet* bullet : flying) {
        // The bullet remembers its pool through the interface, so the pool's address is cast to
        // that type before the two are compared.
        EXPECT_EQ(bullet->Orgin(), static_cast<IObjectPool<>*>(&pool));
        const glm::vec3 at = bullet->GetTransform().Position();
        EXPECT_NEAR(at.x, muzzle.x, 1e-3f);
        // At the height the targets are built for, give or take the recoil's lift.
        EXPECT_NEAR(at.y, 0.7f, 0.1f);
        EXPECT_GT(at.z, muzzle.z - 0.3f);
        before.push_back(at);
    }
    // One step of 3/60 s, or 0.05 s: moving more than 0.1 in it means more than 2 units a second,
    // straight along z.
    scene.world.Step(PlayerScene::kFrame * 3);
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const glm::vec3 moved = flying[i]->GetTransform().Position() - before[i];
        EXPECT_GT(moved.z, 0.1f);
        EXPECT_NEAR(moved.x, 0.f, 1e-5f);
        EXPECT_NEAR(moved.y, 0.f, 1e-5f);
    }
}

// Spent bullets go back to the pool and come out again: a long run of fire makes only the few
// bullets that are ever in the air at once.
TEST(PlayerBuilderTest, SpentBulletsAreReusedFromThePool) {
    PlayerScene scene;
    ItemPoolManager& pool = *scene.parts.player.guns[0].bulletPool;
    scene.parts.player.character->StartGame();
    // Holds addresses, so a bullet that is fired again is counted once.
    std::set<const Bullet*> seen;
    int flyingFrames = 0;
    for (int frame = 0; frame < 300; ++frame) {
        scene.world.Step(PlayerScene::kFrame);
        for (const Bullet* bullet : FlyingBullets()) {
            seen.insert(bullet);
            ++flyingFrames;
        }
    }
    // 8 shots of 0.4 s at 60 frames a second make about 190 sightings, so 100 leaves room while
    // still proving steady fire.
    EXPECT_GT(flyingFrames, 100) << "about 8 shots of 0.4 s each in 5 s";
    EXPECT_LE(seen.size(), 2u);
    // Each bullet seen is now either waiting in the pool or in the air; none was lost or left out
    // of both.
    EXPECT_EQ(pool.reusableInstances.size() + FlyingBullets().size(), seen.size());
}

// On the shipped track: its ground and walls are solid, and the runner's body is simulated.
class PlayerOnTrackTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the scene's world already exists when the track
    // is placed.
    PlayerOnTrackTest() {
        Object::Instantiate(*content::TrackTemplates::Get(content::TrackTemplates::track));
    }

    PlayerScene scene;
    // Has to stay declared after scene, which its initializer reads.
    Character& runner = *scene.parts.player.character;
};

TEST_F(PlayerOnTrackTest, ASawsPushSendsTheRunningPlayerBackAndItRunsOnAfterwards) {
    runner.StartGame();
    scene.world.RunFor(0.5);
    const float before = runner.GetTransform().Position().z;
    runner.AddForce(5.f);
    scene.world.RunFor(0.5);
    const float pushed = runner.GetTransform().Position().z;
    EXPECT_LT(pushed, before - 0.3f) << "the push is stronger than the run";
    scene.world.RunFor(1.5);
    // The run itself does not show in the body's velocity, so a value near zero means that the
    // push is spent, while the position below still moves on.
    EXPECT_NEAR(runner.rgBody()->Velocity().z, 0.f, 0.05f) << "the push dies away";
    EXPECT_GT(runner.GetTransform().Position().z, pushed + 1.f);
    EXPECT_NEAR(runner.GetTransform().Position().y, 0.f, 0.02f)
        << "the ground neither lifts nor drops it";
}

TEST_F(PlayerOnTrackTest, SteeringStopsAtTheTracksWallsAndStaysThere) {
    runner.StartGame();
    // Two seconds of hard steering to the right, far more than the track's width needs.
    for (int frame = 0; frame < 120; ++frame) {
        runner.Move({600.f, 0.f, 0.f});
        scene.world.Step(PlayerScene::kFrame);
    }
    // The runner's centre stops one radius short of the wall: a half width of 3 and a radius of
    // 0.5 would give 2.5.
    const float edge = content::LevelData::trackHalfWidth - content::PlayerBuilder::kRadius;
    const glm::vec3 at = runner.GetTransform().Position();
    EXPECT_NEAR(at.x, edge, 0.05f);
    // A second without steering shows whether the wall pushes the runner back out.
    scene.world.RunFor(1.0);
    EXPECT_NEAR(runner.GetTransform().Position().x, at.x, 0.02f) << "the wall does not shove it";
    EXPECT_NEAR(runner.GetTransform().Position().y, 0.f, 0.02f);
}

// A track object's trigger sees the runner come in once per pass.
class CountingTarget : public Target {
public:
    void OnCollidePlayer(Character&) override { ++touches; }
    int touches = 0;
};

TEST(PlayerBuilderTest, ATrackTriggerMeetsTheRunnerOncePerPass) {
    PlayerScene scene;
    GameObject& gate = GameObject::Create("Gate");
    gate.SetLayer(Layers::Target);
    gate.GetTransform().SetPosition({0.f, 0.5f, 1.5f});
    // The trigger is thin but takes the runner several frames to cross, so a touch reported on
    // each frame would push the count above one.
    gate.AddComponent<BoxCollider>(glm::vec3(1.f, 1.f, 0.2f)).isTrigger = true;
    CountingTarget& target = gate.AddComponent<CountingTarget>();
    scene.parts.player.character->StartGame();
    // Time enough to run right through the gate at z 1.5 and out behind it.
    scene.world.RunFor(3.0);
    EXPECT_EQ(target.touches, 1);
}

TEST(PlayerBuilderTest, TheDoubleGunPutsTwoLifeSizeGunsAHandApart) {
    PlayerScene scene;
    Character& runner = *scene.parts.player.character;
    runner.OnDoubleGun({});
    // The frame lets the change settle before the guns are measured.
    scene.world.Step(PlayerScene::kFrame);
    const Gun& first = *runner.guns[0].As<Gun>();
    const Gun& second = *runner.guns[1].As<Gun>();
    ASSERT_TRUE(second.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ShownModels(second).size(), 1u);
    const glm::vec3 apart = first.GetTransform().Position() - second.GetTransform().Position();
    EXPECT_NEAR(apart.y, 0.f, 1e-5f);
    EXPECT_NEAR(apart.z, 0.f, 1e-5f);
    // The second gun may stand on either side, so only the size of the gap is checked.
    EXPECT_GT(std::abs(apart.x), 0.5f);
    EXPECT_LT(std::abs(apart.x), 1.f);
    for (const Gun* gun : {&first, &second}) {
        // This scale includes the parents', so it also shows a stretch that the gun would take
        // over from the object it hangs under.
        const glm::vec3 scale = gun->GetTransform().LossyScale();
        EXPECT_NEAR(scale.x, scale.y, 1e-4f);
        EXPECT_NEAR(scale.x, scale.z, 1e-4f) << "the gun is not stretched across";
    }
}

}  // namespace
