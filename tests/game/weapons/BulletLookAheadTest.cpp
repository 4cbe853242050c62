#include "game/weapons/Bullet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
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
    bool breaks = false;
    // Where each hit goes, by the target's name, when set.
    std::vector<std::string>* order = nullptr;
    void OnCollideBullet(Bullet& bullet) override {
        ++hits;
        if (order) {
            order->push_back(GetGameObject().Name());
        }
        if (breaks) {
            Break();
        }
        if (returnsBullet) {
            Target::OnCollideBullet(bullet);
        }
    }
};

// Reads a target's hits from a FixedUpdate that runs after the bullets' own.
class HitWatch : public Behaviour {
public:
    Ref<CountingTarget> target;
    int seenInStep = -1;
    void FixedUpdate() override { seenInStep = target->hits; }
};

// ---- the look-ahead ----------------------------------------------------------------------

class BulletLookAheadTest : public BulletScene {
protected:
    // A trigger box 2 x 2 and `depth` deep whose near face is at z = nearZ, on `layer`,
    // centred on the muzzle's line unless moved aside by `aside`.
    GameObject& Wall(float nearZ, float depth, std::string_view layer = "Target",
                     const glm::vec3& aside = glm::vec3(0.f), const char* name = "Wall") {
        GameObject& wall = GameObject::Create(name);
        wall.SetLayer(Layers::NameToLayer(layer));
        wall.GetTransform().SetPosition(glm::vec3(0.f, 1.f, nearZ + depth * 0.5f) + aside);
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
    // As the game's collision matrix has it.
    static void MeetNothingButByLookAhead() {
        for (int layer = 0; layer < Layers::Count; ++layer) {
            Physics::IgnoreLayerCollision(Layers::Bullet, layer);
        }
    }
    // A bullet with the game's box, 0.09 across and 0.22 along its flight once the gun has
    // turned it.
    Bullet& FireGameBullet(float speed, float range) {
        Bullet& bullet = Fire(speed, range);
        bullet.GetComponent<BoxCollider>()->size = glm::vec3(0.22f, 0.09f, 0.09f);
        return bullet;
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

// Bullets meet no collider as the game ships (their layer ignores every layer), so the
// look-ahead alone delivers every hit: one the step would jump over, one where the bullet
// lands, and one where it already is.
struct RayHitCase {
    const char* name;
    float nearZ;
    float depth;
};

class BulletRayOnlyTest : public BulletLookAheadTest,
                          public ::testing::WithParamInterface<RayHitCase> {};

TEST_P(BulletRayOnlyTest, TheLookAheadDeliversTheHitOnceWhereverTheTargetLies) {
    MeetNothingButByLookAhead();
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

// A target whose edge lies within half the bullet's width (0.045) of its centre line is hit;
// one further aside is missed. `aside` moves a 2-wide wall so that its edge lies that far
// from the bullet's line (negative: the line crosses the wall).
struct EdgeCase {
    const char* name;
    glm::vec3 aside;
    bool hit;
};

class BulletEdgeTest : public BulletLookAheadTest,
                       public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BulletEdgeTest, TheBulletsWholeBoxHitsAcrossATargetsEdge) {
    MeetNothingButByLookAhead();
    CountingTarget& target =
        Wall(0.2f, 0.1f, "Target", GetParam().aside).AddComponent<CountingTarget>();
    Settle();
    Bullet& bullet = FireGameBullet(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(target.hits, GetParam().hit ? 1 : 0);
    EXPECT_EQ(Parked(bullet), GetParam().hit);
}

constexpr float kWallHalf = 1.f;

INSTANTIATE_TEST_SUITE_P(
    Bullet, BulletEdgeTest,
    ::testing::Values(EdgeCase{"line_crosses_the_wall", {-kWallHalf + 0.01f, 0.f, 0.f}, true},
                      EdgeCase{"side_0_02", {-kWallHalf - 0.02f, 0.f, 0.f}, true},
                      EdgeCase{"side_0_044", {-kWallHalf - 0.044f, 0.f, 0.f}, true},
                      EdgeCase{"side_0_046", {-kWallHalf - 0.046f, 0.f, 0.f}, false},
                      EdgeCase{"side_0_1", {-kWallHalf - 0.1f, 0.f, 0.f}, false},
                      EdgeCase{"other_side_0_044", {kWallHalf + 0.044f, 0.f, 0.f}, true},
                      EdgeCase{"below_0_044", {0.f, -kWallHalf - 0.044f, 0.f}, true},
                      EdgeCase{"below_0_046", {0.f, -kWallHalf - 0.046f, 0.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletLookAheadTest, EveryTargetTheBoxEntersInAStepIsHitInTheOrderItEntersThem) {
    MeetNothingButByLookAhead();
    std::vector<std::string> order;
    // The far one first, so that the order cannot come from the targets' age.
    CountingTarget& far =
        Wall(0.35f, 0.1f, "Target", glm::vec3(0.f), "Far").AddComponent<CountingTarget>();
    CountingTarget& near =
        Wall(0.1f, 0.1f, "Target", glm::vec3(0.f), "Near").AddComponent<CountingTarget>();
    far.order = &order;
    near.order = &order;
    Settle();
    Bullet& bullet = FireGameBullet(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Far"}));
    EXPECT_TRUE(Parked(bullet)) << "parked once, though both targets returned it";
    world.RunFor(0.2, physicsStep);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(BulletLookAheadTest, HitsReachTargetsAfterTheStepsFixedUpdates) {
    MeetNothingButByLookAhead();
    CountingTarget& target = TargetWall(0.2f, 0.1f);
    Settle();
    Fire(25.f, 10.f);
    auto& watch = GameObject::Create("Watch").AddComponent<HitWatch>();
    watch.target = target;
    PhysicsStep();
    EXPECT_EQ(watch.seenInStep, 0);
    EXPECT_EQ(target.hits, 1);
}

TEST_F(BulletLookAheadTest, ATargetBrokenByAnEarlierHitOfTheStepLetsTheNextBulletFlyOn) {
    MeetNothingButByLookAhead();
    CountingTarget& target = TargetWall(0.2f, 0.1f);
    target.breaks = true;
    Settle();
    Bullet& first = Fire(25.f, 10.f);
    Bullet& second = Fire(25.f, 10.f);
    PhysicsStep();
    EXPECT_EQ(target.hits, 1);
    EXPECT_TRUE(Parked(first));
    EXPECT_TRUE(second.isMoving);
    EXPECT_FLOAT_EQ(second.GetTransform().Position().z, 0.5f);
    EXPECT_FLOAT_EQ(second.currentDistance, 0.5f);
}

}  // namespace
