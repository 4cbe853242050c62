/*
 * Checks that EffectManager plays bursts at the requested place, leaves pooled decals and pieces
 * around a hit, and ties their release to the Target they belong to. The fixture wires a manager
 * to two pools, a slide ray and its bursts, then runs one frame before a test begins. A spawn
 * takes an instance from a pool. RunOnDisable on the target later sends decals back to their pool
 * and pieces flying to the ray, so the tests spawn first, disable second and inspect last.
 */
#include "game/upgrades/EffectManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Template.h"
#include "engine/io/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemPoolManager.h"
#include "game/upgrades/FollowCamEffect.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Target.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

using PlayEffect = void (EffectManager::*)(const glm::vec3&);
using EffectField = Ref<ParticleSystem> EffectManager::*;

// Builds the prefab in code. The lambda keeps the name pointer and not a copy of the text, so the
// argument must outlive the template, as a string literal does.
template <class T>
Template PooledTemplate(const char* name) {
    return Template(name, [name](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create(name, parent);
        object.AddComponent<MeshRenderer>();
        object.AddComponent<T>();
        return object;
    });
}

class EffectManagerTest : public UpgradesTest {
protected:
    // References are filled in before the closing Frame(), so that components find them when their
    // start step runs. The ray stands at x 2.5, well away from the gate at x 0, which makes a
    // piece that flew easy to tell from one that stayed.
    EffectManagerTest()
        : decalTemplate(PooledTemplate<ItemPool>("Decal")),
          pieceTemplate(PooledTemplate<Piece>("Piece")) {
        GameObject& root = GameObject::Create("EffectManager");
        manager = &root.AddComponent<EffectManager>();
        manager->bulletDecalPool = &MakePool("DecalPool", decalTemplate);
        manager->spherePiecePool = &MakePool("PiecePool", pieceTemplate);
        GameObject& ray = GameObject::Create("SlideRay");
        ray.GetTransform().SetPosition({2.5f, 0.f, 0.f});
        manager->slideRay = &ray.AddComponent<SlideRay>();
        for (EffectField field : kEffects) {
            manager->*field = &MakeBurst("Burst", root.GetTransform());
        }
        GameObject& buffs = GameObject::Create("FollowCamEffect", &root.GetTransform());
        manager->followCamEffect = &buffs.AddComponent<FollowCamEffect>();
        for (int i = 0; i < 4; ++i) {
            manager->followCamEffect->listBuffEffect.emplace_back(
                &MakeBurst("Buff", buffs.GetTransform()));
        }
        GameObject& gate = GameObject::Create("Gate");
        gate.GetTransform().SetPosition({0.f, 1.f, 10.f});
        target = &gate.AddComponent<Target>();
        Frame();
    }

    // The pool is given the address of the caller's template, so the template has to stay in place
    // for as long as instances are drawn.
    static ItemPoolManager& MakePool(const char* name, Template& prefab) {
        ItemPoolManager& pool = GameObject::Create(name).AddComponent<ItemPoolManager>();
        pool.prefab = &prefab;
        return pool;
    }

    // One particle per burst makes ParticleCount() equal to the number of plays, and the 60 second
    // lifetime keeps particles from expiring during a test.
    static ParticleSystem& MakeBurst(const char* name, Transform& parent) {
        ParticleSystem& burst = GameObject::Create(name, &parent).AddComponent<ParticleSystem>();
        burst.burstCount = 1;
        burst.lifetime = 60.f;
        return burst;
    }

    // The order matters: entry i must be the burst that entry i of the plays table starts, since
    // the burst test pairs them by index.
    static constexpr EffectField kEffects[] = {
        &EffectManager::dirtyEffect,     &EffectManager::greyDirtyEffect,
        &EffectManager::hitSphereEffect, &EffectManager::bulletDisappearEffect,
        &EffectManager::moneyPackEffect,
    };

    Template decalTemplate;
    Template pieceTemplate;
    EffectManager* manager = nullptr;
    Target* target = nullptr;
};

TEST_F(EffectManagerTest, EachBurstPlaysWhereItIsAsked) {
    const PlayEffect plays[] = {
        &EffectManager::PlayDirtyEffect,     &EffectManager::PlayGreyDirtyEffect,
        &EffectManager::PlayHitSphereEffect, &EffectManager::PlayBulletDisappearEffect,
        &EffectManager::PlayMoneyPackEffect,
    };
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 place(static_cast<float>(i), 0.5f, 20.f + static_cast<float>(i));
        (manager->*plays[i])(place);
        // Looks at all five bursts after each play, so a call that starts the wrong one is caught
        // at once. After i = 2, bursts 0 to 2 hold one particle and bursts 3 and 4 hold none.
        for (int j = 0; j < 5; ++j) {
            ParticleSystem& burst = *(manager->*kEffects[j]);
            EXPECT_EQ(burst.ParticleCount(), j <= i ? 1 : 0) << i << " " << j;
        }
        ParticleSystem& played = *(manager->*kEffects[i]);
        // The particle is checked as well as the emitter, because a burst moved only after
        // emitting would leave its particle at the old place.
        EXPECT_EQ(played.GetTransform().Position(), place) << i;
        EXPECT_EQ(played.Particles()[0].position, place) << i;
    }
}

TEST_F(EffectManagerTest, PlaysTheBuffOfTheUpgradeKind) {
    // The upgrade kind serves as the index into listBuffEffect, and 3 is the last of the four
    // entries made by the fixture.
    manager->PlayBuffEffect(3);
    EXPECT_EQ(manager->followCamEffect->listBuffEffect[3]->ParticleCount(), 1);
    EXPECT_EQ(manager->followCamEffect->listBuffEffect[0]->ParticleCount(), 0);
}

TEST_F(EffectManagerTest, DecalsRideOnTheTargetAndGoBackToThePoolWithIt) {
    const glm::vec3 holes[] = {{-0.5f, 1.f, 9.5f}, {0.f, 1.2f, 9.5f}, {0.4f, 0.8f, 9.5f}};
    for (const glm::vec3& hole : holes) {
        manager->SpawnBulletDecal(hole, *target);
    }
    ASSERT_EQ(target->GetTransform().ChildCount(), 3);
    // Keeps hold of the decals themselves, since they can't be reached through the target once
    // they have left it.
    std::vector<Ref<ItemPool>> decals;
    for (int i = 0; i < 3; ++i) {
        Transform& decal = *target->GetTransform().GetChild(i);
        // Position() is in world space. The decal stays at the hole although its parent sits at
        // (0, 1, 10).
        EXPECT_EQ(decal.Position(), holes[i]);
        EXPECT_TRUE(decal.GetGameObject().ActiveSelf());
        decals.emplace_back(decal.GetGameObject().GetComponent<ItemPool>());
    }

    // Called directly to trigger the release alone; the same target takes new hits further down.
    target->RunOnDisable();

    ItemPoolManager& pool = *manager->bulletDecalPool;
    EXPECT_EQ(pool.reusableInstances.size(), 3u);
    EXPECT_EQ(target->GetTransform().ChildCount(), 0);
    for (const Ref<ItemPool>& decal : decals) {
        EXPECT_FALSE(decal->GetGameObject().ActiveSelf());
        EXPECT_EQ(decal->GetTransform().Parent(), &pool.GetTransform());
    }

    // The next hits reuse the same decals.
    for (const glm::vec3& hole : holes) {
        manager->SpawnBulletDecal(hole, *target);
    }
    // Three hits must use up the three parked decals. Had one hit created a fresh decal, a parked
    // one would remain here.
    EXPECT_TRUE(pool.reusableInstances.empty());
    for (int i = 0; i < 3; ++i) {
        const auto* reused =
            target->GetTransform().GetChild(i)->GetGameObject().GetComponent<ItemPool>();
        // Checks membership and not position, so the pool is free to hand the decals out in any
        // order.
        EXPECT_NE(std::find(decals.begin(), decals.end(), reused), decals.end());
    }
}

// Pieces break off on the lower half of a circle of radius 0.3 around the hit,
// or on its horizontal diameter, and fly to the slide ray once their target is
// gone.
TEST_F(EffectManagerTest, PiecesBreakOffAroundTheHitAndFlyToTheRayWithTheTarget) {
    // A fixed seed makes the scatter repeatable, which the check that both kinds of offset occur
    // relies on.
    Random::InitState(7);
    const glm::vec3 hit(0.f, 1.f, 9.5f);
    const auto colour = std::make_shared<Material>("Red", glm::vec4(1.f, 0.f, 0.f, 1.f));

    manager->SpawnSpherePiece(hit, colour, *target, 16);

    // Pieces stay under the pool while in use, unlike decals, which become children of the target.
    const std::vector<Piece*> pieces =
        manager->spherePiecePool->GetGameObject().GetComponentsInChildren<Piece>();
    ASSERT_EQ(pieces.size(), 16u);
    int onDiameter = 0;
    for (Piece* piece : pieces) {
        const glm::vec3 offset = piece->GetTransform().Position() - hit;
        EXPECT_EQ(offset.z, 0.f);
        // Exact zero separates the two cases: a piece on the diameter has the hit's own height.
        // Otherwise x² + y² must give 0.3² = 0.09, as the offset (0.18, -0.24) does with 0.0324 +
        // 0.0576.
        if (offset.y == 0.f) {
            ++onDiameter;
            EXPECT_LE(std::abs(offset.x), 0.3f);
        } else {
            EXPECT_LT(offset.y, 0.f);
            EXPECT_NEAR(offset.x * offset.x + offset.y * offset.y, 0.09f, 1e-5f);
        }
        EXPECT_EQ(piece->SlideRay.Get(), manager->slideRay.Get());
        // Compares pointers, so the piece has to share the given material and not carry a copy.
        EXPECT_EQ(piece->meshRenderer()->material, colour);
    }
    // Guards the loop above: both branches must have run, or one of the two rules would have gone
    // untested.
    EXPECT_GT(onDiameter, 0);
    EXPECT_LT(onDiameter, 16);

    target->RunOnDisable();
    // Outlasts the half-second flight. Pieces then share the ray's x and a height of 0.4 but keep
    // their own depth.
    world.RunFor(0.6);
    for (Piece* piece : pieces) {
        const glm::vec3 place = piece->GetTransform().Position();
        EXPECT_NEAR(place.x, 2.5f, 1e-4f);
        EXPECT_NEAR(place.y, 0.4f, 1e-4f);
        EXPECT_NEAR(place.z, hit.z, 1e-4f);
    }
}

// A crusher sends a piece of a standing ball back to its pool and a second ball takes it: the
// first ball's break must not send the second ball's piece to the ray.
TEST_F(EffectManagerTest, APieceTakenAgainByAnotherBallFliesOnlyWithThatBall) {
    GameObject& other = GameObject::Create("Ball2");
    other.GetTransform().SetPosition({-1.f, 1.f, 20.f});
    Target& second = other.AddComponent<Target>();
    // Lets the second target start before it is hit.
    Frame();
    manager->SpawnSpherePiece({0.f, 1.f, 9.5f}, nullptr, *target, 1);
    auto* piece = manager->spherePiecePool->GetGameObject().GetComponentInChildren<Piece>();
    ASSERT_NE(piece, nullptr);
    // Puts the piece back while the first target has not been disabled yet, so whatever that spawn
    // registered on the target is still pending when the piece changes hands.
    piece->ResetValue();
    piece->ReturnToPool();

    const glm::vec3 hit(-1.f, 1.f, 19.5f);
    manager->SpawnSpherePiece(hit, nullptr, second, 1);
    ASSERT_TRUE(piece->GetGameObject().ActiveSelf()) << "the pool hands the same piece out";

    target->RunOnDisable();
    world.RunFor(0.6);
    // The piece lies within 0.3 of x -1, with 0.01 to spare for rounding. A flight started by the
    // first ball would have carried it to x 2.5, far outside that range.
    EXPECT_NEAR(piece->GetTransform().Position().x, hit.x, 0.31f) << "still beside the second ball";
    EXPECT_EQ(piece->GetTransform().Position().z, hit.z);

    // The piece must still answer to its present ball, which rules out passing the check above by
    // never flying at all.
    second.RunOnDisable();
    world.RunFor(0.6);
    EXPECT_NEAR(piece->GetTransform().Position().x, 2.5f, 1e-4f);
}

// Only the manager's references are cleared. An empty onDisable shows that a failed spawn
// registers nothing on the target, and the two separate warnings show which spawn gave up.
TEST_F(EffectManagerTest, MissingPoolsAreReportedAndLeaveNothingOnTheTarget) {
    manager->bulletDecalPool = nullptr;
    manager->spherePiecePool = nullptr;

    manager->SpawnBulletDecal({0.f, 1.f, 9.5f}, *target);
    manager->SpawnSpherePiece({0.f, 1.f, 9.5f}, nullptr, *target, 2);

    EXPECT_TRUE(target->onDisable.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bullet decal to leave"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sphere piece pool"));
}

}  // namespace
