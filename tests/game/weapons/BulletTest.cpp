/*
 * Tests a bullet from the moment it leaves the pool until it is parked there again, and then the
 * decal that is pooled in the same way. The shared scene supplies the pool, the muzzle position
 * and the materials; a test fires a bullet, advances physics in fixed steps and checks its state
 * after them. Two tables drive the parameterised suites, one for colour and damage, one for flight
 * length. The remaining tests cover missing colours, a missing collider, a bullet never sent off
 * and a double hit.
 */
#include "game/weapons/Bullet.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/io/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletDecal.h"
#include "tests/game/weapons/BulletScene.h"

using namespace engine;
using namespace weapons_test;

namespace {

using BulletTest = BulletScene;

// ---- colour and damage -------------------------------------------------------------------

struct DameCase {
    // Picks the colour, which repeats every three: 1 and 4 share colour 0, 2 and 2.99 share colour
    // 1, and 6 gives colour 2. A fraction does not move a value on to the next colour.
    float value;
    float totalDame;
    // Decides whether damage is carried: with 0 the bullet holds totalDame, with 1 or 2 it holds
    // none, so {4, 9, 2} expects 0 although its total is 9.
    int childCount;
    int colour;
    float carried;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DameCase; without it a failing case would be reported as raw bytes.
void PrintTo(const DameCase& c, std::ostream* out) {
    *out << "SetDame(" << c.value << ", " << c.totalDame << ", " << c.childCount << ")";
}

class BulletDameTest : public BulletTest, public ::testing::WithParamInterface<DameCase> {};

TEST_P(BulletDameTest, ColourComesFromItsCartridgeAndOnlyTheChamberCarriesDamage) {
    const DameCase& c = GetParam();
    Bullet& bullet = Fire(10.f, 3.f);
    bullet.SetDame(c.value, c.totalDame, c.childCount);
    EXPECT_EQ(bullet.meshRenderer->material, game.listBulletMaterial[c.colour]);
    EXPECT_FLOAT_EQ(bullet.GetDame(), c.carried);
}

INSTANTIATE_TEST_SUITE_P(
    ByDamage, BulletDameTest,
    ::testing::Values(DameCase{1.f, 7.f, 0, 0, 7.f}, DameCase{4.f, 9.f, 2, 0, 0.f},
                      DameCase{1.5f, 1.5f, 0, 0, 1.5f}, DameCase{2.f, 5.f, 1, 1, 0.f},
                      DameCase{2.99f, 2.99f, 0, 1, 2.99f}, DameCase{6.f, 6.f, 0, 2, 6.f},
                      DameCase{0.5f, 0.5f, 0, 0, 0.5f},
                      // Never authored; still a colour, not a crash.
                      DameCase{-3.f, 1.f, 0, 2, 1.f}));

// The capture is opened before the first shot so that the count spans both bullets: one warning
// for the pair, not one each. Damage must still arrive when no colour can be chosen.
TEST_F(BulletTest, WithoutColoursABulletKeepsItsOwnAndTheSceneIsToldOnce) {
    game.listBulletMaterial.clear();
    LogCapture log;
    Bullet& first = Fire(10.f, 3.f);
    Bullet& second = Fire(10.f, 3.f);
    second.SetDame(5.f, 5.f, 0);
    EXPECT_EQ(first.meshRenderer->material, own);
    EXPECT_EQ(second.meshRenderer->material, own);
    EXPECT_FLOAT_EQ(second.GetDame(), 5.f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- flight and range --------------------------------------------------------------------

struct RangeCase {
    float speed;
    float range;
    // Physics steps until the bullet is back in its pool.
    int steps;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << "speed " << c.speed << ", range " << c.range;
}

class BulletRangeTest : public BulletTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BulletRangeTest, FliesForwardUntilItHasPassedItsRange) {
    const RangeCase& c = GetParam();
    Bullet& bullet = Fire(c.speed, c.range);
    // Checks the steps before the last, so a bullet that parks too early fails at the step where
    // it happened. With steps equal to 1 the loop is skipped.
    for (int step = 1; step < c.steps; ++step) {
        PhysicsStep();
        ASSERT_TRUE(bullet.isMoving) << "step " << step;
    }
    // Taken one step before the end, so it covers steps - 1 moves: at speed 12.5 and range 1 that
    // is 4 * 0.25 = 1 past the muzzle along z, with x and y unchanged.
    const glm::vec3 before = bullet.GetTransform().Position();
    PhysicsStep();
    EXPECT_TRUE(Parked(bullet));
    if (c.speed > 0.f) {
        EXPECT_FLOAT_EQ(before.z, muzzle.z + c.speed * 0.02f * static_cast<float>(c.steps - 1));
        EXPECT_FLOAT_EQ(before.x, muzzle.x);
        EXPECT_FLOAT_EQ(before.y, muzzle.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, BulletRangeTest,
    ::testing::Values(
        // 0.25 a step: exactly at its range after four steps, which is not past it.
        RangeCase{12.5f, 1.f, 5}, RangeCase{12.5f, 1.1f, 5}, RangeCase{12.5f, 0.9f, 4},
        RangeCase{12.5f, 0.f, 1}, RangeCase{12.5f, -2.f, 1},
        // A bullet that cannot move forward would never reach its range.
        RangeCase{0.f, 3.f, 1}, RangeCase{-4.f, 3.f, 1}));

TEST_F(BulletTest, ABulletNotSentOffStaysWhereItIs) {
    auto& bullet = static_cast<Bullet&>(*pool.GetPrefabInstance());
    bullet.GetTransform().SetPosition(muzzle);
    bullet.SetSpeed(10.f);
    bullet.SetDistane(3.f);
    // Ten steps at speed 10 would carry a flying bullet 2 units, still inside its range of 3, so
    // any unwanted flight would show in the position.
    world.RunFor(0.2, physicsStep);
    EXPECT_EQ(bullet.GetTransform().Position(), muzzle);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
}

TEST_F(BulletTest, TwoHitsInOneStepParkTheBulletOnce) {
    Bullet& bullet = Fire(10.f, 3.f);
    bullet.DestroyBullet();
    bullet.DestroyBullet();
    // Has to be checked before the next shot takes the bullet out again. A second entry for the
    // same bullet would let the pool hand it to two users at once.
    EXPECT_EQ(pool.reusableInstances.size(), 1u);
    EXPECT_TRUE(Parked(bullet));
    EXPECT_EQ(&Fire(10.f, 3.f), &bullet);
    // Distance left over from the earlier flight would shorten the range of the reused bullet.
    EXPECT_FLOAT_EQ(bullet.currentDistance, 0.f);
}

TEST_F(BulletTest, WithoutAColliderABulletFliesItsRangeAndTheSceneIsToldOnce) {
    LogCapture log;
    Bullet& first = Fire(12.5f, 1.f);
    Bullet& second = Fire(12.5f, 1.f);
    Object::DestroyImmediate(first.GetComponent<BoxCollider>());
    Object::DestroyImmediate(second.GetComponent<BoxCollider>());
    // At 0.25 a step a range of 1 is passed on the fifth step, after 0.1 seconds, so 0.2 leaves
    // time to spare.
    world.RunFor(0.2, physicsStep);
    EXPECT_TRUE(Parked(first));
    EXPECT_TRUE(Parked(second));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- decals ------------------------------------------------------------------------------

TEST(BulletDecalTest, EveryTakeFromThePoolPlaysTheBurst) {
    World world;
    auto decalTemplate = std::make_shared<Template>("Decal", [](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create("Decal", parent);
        auto& effect = object.AddComponent<ParticleSystem>();
        effect.burstCount = 6;
        object.AddComponent<BulletDecal>().bulletDecalEffect = effect;
        return object;
    });
    ItemPoolManager& pool = GameObject::Create("DecalPool").AddComponent<ItemPoolManager>();
    // The first round returns its decal, which gives the pool one to hand out again; the second
    // round then shows that the burst does not depend on the object being new.
    for (int take = 0; take < 2; ++take) {
        // The cast is unchecked and relies on the template adding a BulletDecal. A null result
        // stays null through it, so the assertion below still catches an empty answer.
        auto* decal = static_cast<BulletDecal*>(pool.GetInstance(decalTemplate.get()));
        ASSERT_NE(decal, nullptr);
        EXPECT_TRUE(decal->bulletDecalEffect->IsPlaying()) << "take " << take;
        EXPECT_EQ(decal->bulletDecalEffect->ParticleCount(), 6) << "take " << take;
        decal->ReturnToPool();
        EXPECT_FALSE(decal->bulletDecalEffect->IsPlaying());
    }
}

}  // namespace
