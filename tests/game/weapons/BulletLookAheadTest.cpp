#include "game/weapons/Bullet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/weapons/Target.h"
#include "tests/game/weapons/BulletScene.h"

using namespace engine;
using namespace weapons_test;

namespace {

// A track object that counts the hits delivered to it; the base handler returns the bullet.
class CountingTarget : public Target {
public:
    int hits = 0;
    bool returnsBullet = true;
    void OnCollideBullet(Bullet& bullet) override {
        ++hits;
        if (returnsBullet) {
            Target::OnCollideBullet(bullet);
        }
    }
};

// ---- the look-ahead ray ------------------------------------------------------------------

class BulletLookAheadTest : public BulletScene {
protected:
    // A trigger box `depth` deep whose near face is at z = nearZ, on `layer`.
    GameObject& Wall(float nearZ, float depth, std::string_view layer = "Target") {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(Layers::NameToLayer(layer));
        wall.GetTransform().SetPosition(glm::vec3(0.f, 1.f, nearZ + depth * 0.5f));
        wall.AddComponent<BoxCollider>(glm::vec3(2.f, 2.f, depth)).isTrigger = true;
        return wall;
    }
    CountingTarget& TargetWall(float nearZ, float depth, std::string_view layer = "Target") {
        return Wall(nearZ, depth, layer).AddComponent<CountingTarget>();
    }
    // Lets the walls start and reach the physics world before any bullet flies.
    void Settle() {
        world.Step(physicsStep);
        Physics::SyncTransforms();
    }
};

TEST_F(BulletLookAheadTest, AThinTargetWithinOneStepIsHitByTheRay) {
    // 0.5 a step: the wall lies wholly between z = 0.2 and z = 0.3.
    CountingTarget& target = TargetWall(0.2f, 0.1f);
    Settle();
    Bullet& bullet = Fire(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(target.hits, 1);
    EXPECT_TRUE(Parked(bullet));
    EXPECT_FLOAT_EQ(bullet.GetTransform().Position().z, 0.f);
    world.RunFor(0.2, physicsStep);
    EXPECT_EQ(target.hits, 1);
}

TEST_F(BulletLookAheadTest, AHandlerThatKeepsTheBulletStillEndsItsFlight) {
    CountingTarget& target = TargetWall(0.2f, 0.1f);
    target.returnsBullet = false;
    Settle();
    Bullet& bullet = Fire(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(target.hits, 1);
    EXPECT_TRUE(Parked(bullet));
}

// Bullets meet no collider as the game ships (their layer ignores every layer), so the ray
// alone delivers every hit: one the step would jump over, one where the bullet lands, and one
// where it already is.
struct RayHitCase {
    const char* name;
    float nearZ;
    float depth;
};

class BulletRayOnlyTest : public BulletLookAheadTest,
                          public ::testing::WithParamInterface<RayHitCase> {};

TEST_P(BulletRayOnlyTest, TheRayDeliversTheHitOnceWhereverTheTargetLies) {
    for (int layer = 0; layer < Layers::Count; ++layer) {
        Physics::IgnoreLayerCollision(Layers::Bullet, layer);
    }
    CountingTarget& target = TargetWall(GetParam().nearZ, GetParam().depth);
    target.returnsBullet = false;
    Settle();
    Bullet& bullet = Fire(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(target.hits, 1);
    EXPECT_TRUE(Parked(bullet));
    world.RunFor(0.2, physicsStep);
    EXPECT_EQ(target.hits, 1);
}

INSTANTIATE_TEST_SUITE_P(Bullet, BulletRayOnlyTest,
                         ::testing::Values(RayHitCase{"within_the_step", 0.2f, 0.1f},
                                           RayHitCase{"where_it_lands", 0.4f, 1.f},
                                           RayHitCase{"where_it_is", -0.2f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletLookAheadTest, OnlyTrackObjectsOnTheTargetLayerAreHitAhead) {
    Wall(0.2f, 0.1f);
    CountingTarget& elsewhere = TargetWall(0.2f, 0.1f, "NonTarget");
    Settle();
    Bullet& bullet = Fire(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(elsewhere.hits, 0);
    EXPECT_TRUE(bullet.isMoving);
    EXPECT_FLOAT_EQ(bullet.GetTransform().Position().z, 0.5f);
}

}  // namespace
