/*
 * Hits a ball target with bullets, the player and a map-clearing object, and checks its hit
 * points, colour class, cracked pieces and flying fragments, and the share it adds to the capacity
 * bar. MakeTarget() builds a ball and steps the world once, then Hit() passes damage directly to
 * the bullet handler. A hit costs hit points and fills the ball's own bar, whose overflow moves
 * the ball to its next colour. Fragments wait in onDisable until the ball breaks or the map is
 * cleared. Movement is checked by running the world for a while.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/screens/UIManager.h"
#include "game/track/CircleTarget.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/ProcessBar.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Bullet.h"
#include "tests/game/track/PlayerContact.h"

using namespace engine;

namespace {

// The full width of the bar, by which CapacityFill() divides to get a share from 0 to 1.
constexpr float capacityBarWidth = 1000.f;

// A ball of four pieces in a ring around its centre, three colours, the effect manager with a
// piece pool and the main screen's capacity bar: what a hit reaches.
class CircleTargetTest : public ::testing::Test {
protected:
    CircleTargetTest() {
        MakeEffects();
        MakeCapacityBar();
        for (const char* name : {"Class0", "Class1", "Class2"}) {
            materials.push_back(std::make_shared<Material>(name));
        }
        bullet.GetGameObject().SetLayer(Layers::Bullet);
    }

    // The material count sets the number of colour classes. It must not exceed the three materials
    // of the fixture, because the copied range ends at begin() + materialCount.
    CircleTarget& MakeTarget(float hitPoints, std::size_t materialCount = 3) {
        GameObject& ball = GameObject::Create("CircleTarget");
        ball.GetTransform().SetPosition({0.f, 1.f, 10.f});
        ball.GetTransform().SetLocalScale({1.f, 1.f, 0.4f});
        CircleTarget& target = ball.AddComponent<CircleTarget>();
        target.currentPropCount = hitPoints;
        target.material.assign(materials.begin(), materials.begin() + materialCount);
        Transform& root = ball.GetTransform();
        target.propCountText =
            GameObject::CreateWith<RectTransform>("Count", &root).AddComponent<Text>();
        target.crackedBall = GameObject::Create("Cracked", &root);
        target.wholesomeBall = GameObject::Create("Whole", &root).AddComponent<MeshRenderer>();
        target.insideObject = GameObject::Create("Inside", &root).AddComponent<MeshRenderer>();
        Transform& pieces = GameObject::Create("Pieces", &root).GetTransform();
        // Pieces are added in the order of piecePlaces, so index i in listSpherePiece belongs to
        // place i when positions are compared later.
        for (const glm::vec3& at : piecePlaces) {
            GameObject& piece = GameObject::Create("Piece", &pieces);
            piece.GetTransform().SetLocalPosition(at);
            piece.AddComponent<MeshRenderer>();
            target.listSpherePiece.emplace_back(piece.GetTransform());
        }
        // One step before the target is handed out, so that the tests find it already started.
        world.Step(frame);
        return target;
    }

    // The same bullet serves for each hit and only its damage changes, so a repeat is recognised
    // by the damage, not by the bullet.
    void Hit(CircleTarget& target, float dame) {
        bullet.dame = dame;
        target.OnCollideBullet(bullet);
    }

    float CapacityFill() const { return capacityFill->GetRect().width / capacityBarWidth; }

    // Counts the active children of the pool, so a fragment that has been put back and hidden is
    // left out.
    int PiecesOut() const {
        int out = 0;
        for (Transform* child : piecePool->GetTransform().Children()) {
            out += child->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return out;
    }

    static const Material* PieceMaterial(const CircleTarget& target, std::size_t index) {
        return target.listSpherePiece[index]->GetComponent<MeshRenderer>()->material.get();
    }

    // place maps a piece's index to the local position expected for it, which lets one helper
    // check both the resting and the pushed-out ring.
    template <class Place>
    void ExpectPiecesAt(const CircleTarget& target, Place place) const {
        for (std::size_t i = 0; i < piecePlaces.size(); ++i) {
            const glm::vec3 at = target.listSpherePiece[i]->LocalPosition();
            EXPECT_NEAR(glm::distance(at, place(i)), 0.f, 1e-5f) << "piece " << i;
        }
    }

    static void PublishCapacity(int reached) {
        Singleton<Observer>::Instance().Notify(ObserverKey::CapacityInGame,
                                               ObserverData(std::int32_t{reached}));
    }

    World world;
    // One piece in each quadrant around the centre, so an outward push has a different direction
    // for each of them.
    const std::vector<glm::vec3> piecePlaces = {
        {0.1f, 0.1f, 0.f}, {-0.1f, 0.1f, 0.f}, {0.1f, -0.1f, 0.f}, {-0.1f, -0.1f, 0.f}};
    std::vector<std::shared_ptr<Material>> materials;
    // Its initialiser creates a game object, so it has to stay below world, which is constructed
    // first.
    Bullet& bullet = GameObject::Create("Bullet").AddComponent<Bullet>();
    ItemPoolManager* piecePool = nullptr;
    ParticleSystem* hitFlash = nullptr;
    ParticleSystem* greyDirt = nullptr;
    RectTransform* capacityFill = nullptr;

private:
    void MakeEffects() {
        // The pool below gets the plain pointer from get(), so the fixture holds the shared_ptr to
        // keep the template alive.
        pieceTemplate = std::make_shared<Template>("Piece", [](Transform* parent) -> GameObject& {
            GameObject& object = GameObject::Create("Piece", parent);
            object.AddComponent<Piece>();
            return object;
        });
        EffectManager& effects = GameObject::Create("EffectManager").AddComponent<EffectManager>();
        piecePool = &GameObject::Create("PiecePool").AddComponent<ItemPoolManager>();
        piecePool->prefab = pieceTemplate.get();
        effects.spherePiecePool = *piecePool;
        hitFlash = &GameObject::Create("HitSphere").AddComponent<ParticleSystem>();
        greyDirt = &GameObject::Create("GreyDirt").AddComponent<ParticleSystem>();
        effects.hitSphereEffect = *hitFlash;
        GameObject& ray = GameObject::Create("SlideRay");
        // The ray stands at x 2, away from the ball at x 0, so a fragment found at x 2 must have
        // flown there. Its start and end both lie at the ray's own position.
        ray.GetTransform().SetPosition({2.f, 0.f, 0.f});
        SlideRay& slideRay = ray.AddComponent<SlideRay>();
        slideRay.start = GameObject::Create("Start", &ray.GetTransform()).GetTransform();
        slideRay.end = GameObject::Create("End", &ray.GetTransform()).GetTransform();
        effects.slideRay = slideRay;
        effects.greyDirtyEffect = *greyDirt;
    }

    void MakeCapacityBar() {
        GameObject& barObject = GameObject::CreateWith<RectTransform>("CapacityBar");
        auto* whole = RectTransform::Of(barObject);
        whole->SetSizeDelta({capacityBarWidth, 40.f});
        capacityFill = RectTransform::Of(
            GameObject::CreateWith<RectTransform>("Fill", &barObject.GetTransform()));
        // Starts at zero width, so the width read later comes from what the hits have added.
        capacityFill->SetSizeDelta({0.f, 40.f});
        ProcessBar& bar = barObject.AddComponent<ProcessBar>();
        bar.bar = whole;
        bar.processBar = capacityFill;
        // Only the bar is wanted of the main screen, not its start step.
        UIManager& screen = GameObject::Create("UIManager").AddComponent<UIManager>();
        screen.SetEnabled(false);
        screen.capacityBar = bar;
    }

    std::shared_ptr<Template> pieceTemplate;
};

// The fill depends on the damage against the hit points left before the hit. Under a twentieth is
// weak and gives 0.05. From a tenth up is strong: 0.15 at first, growing by 0.15 with each repeat
// up to 0.45. Between the two, a new damage gives 0.15 and a repeat 0.2.
TEST_F(CircleTargetTest, HitFillsByHowStrongItIsAndWhetherItRepeats) {
    struct Case {
        const char* name;
        float hitPoints;
        std::vector<float> dames;
        // The fill each hit adds, in class 0.
        std::vector<float> fills;
    };
    // In "repeat turning strong", 10 against 120 and then 110 is middling, but against 100 it is
    // exactly a tenth and so strong. No strong hit has started the growth, so the third hit adds
    // 0. In "a twentieth is not weak", 10 against 200 sits right on the lower limit.
    const Case cases[] = {
        {"weak hits", 120.f, {5.f, 5.f}, {0.05f, 0.05f}},
        {"a twentieth is not weak", 200.f, {10.f}, {0.15f}},
        // The fourth overflows the bar into the next class.
        {"strong repeats grow", 120.f, {20.f, 20.f, 20.f, 20.f}, {0.15f, 0.3f, 0.45f, 0.45f}},
        {"middling repeats add", 120.f, {10.f, 10.f}, {0.15f, 0.2f}},
        // The growth only starts from a strong hit of a new damage.
        {"repeat turning strong", 120.f, {10.f, 10.f, 10.f}, {0.15f, 0.2f, 0.f}},
        {"new damage restarts", 120.f, {10.f, 10.f, 20.f, 20.f}, {0.15f, 0.2f, 0.15f, 0.3f}},
        {"strong after weak", 250.f, {10.f, 30.f, 30.f}, {0.05f, 0.15f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleTarget& target = MakeTarget(c.hitPoints);
        float total = 0.f;
        for (std::size_t i = 0; i < c.dames.size(); ++i) {
            Hit(target, c.dames[i]);
            total += c.fills[i];
            EXPECT_NEAR(target.lastPercent, c.fills[i], 1e-5f) << "hit " << i;
            // The bar keeps the fraction and the class counts the whole bars: 0.15 + 0.3 + 0.45 +
            // 0.45 = 1.35 leaves 0.35 in class 1.
            EXPECT_NEAR(target.currentProcessBarPercent, total - std::floor(total), 1e-4f)
                << "hit " << i;
        }
        EXPECT_EQ(target.currentClass, static_cast<int>(total));
        Object::DestroyImmediate(target.GetGameObject());
    }
}

TEST_F(CircleTargetTest, HitCostsItsDamageAndChipsUpToThreeFragments) {
    CircleTarget& target = MakeTarget(120.f);
    EXPECT_EQ(target.propCountText->text, "120");
    struct Step {
        float dame;
        const char* shown;
        int fragments;
    };
    // The fragments are the whole part of the damage, capped at three: 5 gives 3, 1.9 gives 1 and
    // 2.5 gives 2. The label drops the fraction while the hit points keep it: 120 - 5 - 1.9 =
    // 113.1 shows 113, and 2.5 less is 110.6, which shows 110 rather than 111.
    const Step steps[] = {{5.f, "115", 3}, {1.9f, "113", 1}, {0.f, "113", 0}, {2.5f, "110", 2}};
    int out = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dame);
        Hit(target, step.dame);
        out += step.fragments;
        EXPECT_EQ(target.propCountText->text, step.shown);
        EXPECT_EQ(PiecesOut(), out);
        EXPECT_EQ(static_cast<int>(target.onDisable.size()), out) << "each flies off at the break";
    }
    EXPECT_TRUE(hitFlash->IsPlaying());
    EXPECT_EQ(hitFlash->GetTransform().Position(), target.GetTransform().Position());
}

TEST_F(CircleTargetTest, EveryHitAddsTheSameShareOfTheCapacityBar) {
    struct Case {
        int capacity;
        int currentClass;
        float share;
    };
    // At capacity 5 a class 0 ball adds 1/8. Each capacity above that divides the share by 1.5 and
    // each one below multiplies it by 1.5, while the class multiplies it by 1, 1.5 or 2. Capacity
    // 7 in class 1 gives 1.5 / (8 * 2.25), about 0.083.
    const Case cases[] = {
        {5, 0, 0.125f},  {7, 1, 1.5f / (8.f * 2.25f)}, {6, 0, 1.f / 12.f}, {5, 2, 0.25f},
        {4, 0, 0.1875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "capacity " << c.capacity << ", class " << c.currentClass);
        CircleTarget& target = MakeTarget(120.f);
        PublishCapacity(c.capacity);
        target.currentClass = c.currentClass;
        // Read after the capacity is published and just before the hit, because the bar keeps the
        // shares of the earlier cases. Together the five add up to about 0.73, short of a full
        // bar.
        const float before = CapacityFill();
        // A child bullet carries no damage and still counts.
        Hit(target, 0.f);
        EXPECT_NEAR(CapacityFill() - before, c.share, 1e-3f);
        EXPECT_FLOAT_EQ(target.currentPropCount, 120.f);
        Object::DestroyImmediate(target.GetGameObject());
    }
}

TEST_F(CircleTargetTest, RunningOutOfHitPointsBreaksItAndTheHitStillCounts) {
    CircleTarget& target = MakeTarget(3.f);
    const float before = CapacityFill();
    // 5 damage against 3 hit points stops at 0 instead of going to -2. The three fragments it
    // chips off leave at once, since the same hit breaks the ball.
    Hit(target, 5.f);
    EXPECT_EQ(target.propCountText->text, "0");
    EXPECT_FLOAT_EQ(target.currentPropCount, 0.f);
    EXPECT_FALSE(target.GetGameObject().ActiveSelf());
    EXPECT_NEAR(CapacityFill() - before, 0.125f, 1e-3f);

    EXPECT_TRUE(target.onDisable.empty());
    // Long enough for the fragments to land. The flight goes on although the ball itself is
    // already inactive.
    world.RunFor(0.6, frame);
    ASSERT_EQ(piecePool->GetTransform().ChildCount(), 3);
    for (Transform* fragment : piecePool->GetTransform().Children()) {
        EXPECT_EQ(fragment->Position().x, 2.f) << "the fragments flew onto the ray";
        EXPECT_EQ(fragment->Position().y, 0.4f);
    }
}

TEST_F(CircleTargetTest, EachFullBarChangesTheColourAndTheThirdBreaksIt) {
    CircleTarget& target = MakeTarget(120.f);
    const Material* m0 = materials[0].get();
    const Material* m1 = materials[1].get();
    const Material* m2 = materials[2].get();
    struct Expect {
        const Material* piece;
        const Material* inside;
    };
    // Pieces and whole ball wear the colour of the current class, while the inside shows the next
    // one and wraps from the last back to the first.
    const Expect colours[] = {{m0, m1}, {m1, m2}, {m2, m0}};
    for (int bars = 0; bars < 3; ++bars) {
        SCOPED_TRACE(bars);
        EXPECT_EQ(target.currentClass, bars);
        EXPECT_EQ(PieceMaterial(target, 0), colours[bars].piece);
        EXPECT_EQ(target.wholesomeBall->material.get(), colours[bars].piece);
        EXPECT_EQ(target.insideObject->material.get(), colours[bars].inside);
        EXPECT_TRUE(target.GetGameObject().ActiveSelf());
        // Exactly one full bar, so the class moves on by one and nothing is left over. The checks
        // above run before it, so the third round still sees the ball whole in class 2.
        target.IncreaseProcessBar(1.f);
    }
    EXPECT_FALSE(target.GetGameObject().ActiveSelf());
}

// With two materials the class returns to 0 after 1, so it never gets to the third full bar that
// breaks a ball of three colours.
TEST_F(CircleTargetTest, WithTwoColoursTheClassWrapsAndTheBarNeverBreaksIt) {
    CircleTarget& target = MakeTarget(120.f, 2);
    const int expected[] = {1, 0, 1, 0};
    for (int classAfter : expected) {
        target.IncreaseProcessBar(1.f);
        EXPECT_EQ(target.currentClass, classAfter);
        EXPECT_EQ(PieceMaterial(target, 0), materials[static_cast<std::size_t>(classAfter)].get());
    }
    EXPECT_TRUE(target.GetGameObject().ActiveSelf());
}

TEST_F(CircleTargetTest, PiecesBulgeOutwardsAndSettleBackWhole) {
    CircleTarget& target = MakeTarget(120.f);
    Hit(target, 5.f);
    EXPECT_TRUE(target.crackedBall->ActiveSelf());
    EXPECT_FALSE(target.wholesomeBall->GetGameObject().ActiveSelf());
    EXPECT_TRUE(target.insideObject->GetGameObject().ActiveSelf());

    // After one scaleTime the pieces are at the far end of their bulge, and a second one brings
    // them back. The extra 0.05 lets the switch to the whole ball happen as well.
    world.RunFor(target.scaleTime, frame);
    EXPECT_GT(target.listSpherePiece[0]->LocalPosition().x, 0.1f) << "right of the centre: right";
    EXPECT_LT(target.listSpherePiece[1]->LocalPosition().x, -0.1f) << "left of it: left";

    world.RunFor(target.scaleTime + 0.05, frame);
    ExpectPiecesAt(target, [&](std::size_t i) { return piecePlaces[i]; });
    EXPECT_FALSE(target.crackedBall->ActiveSelf());
    EXPECT_TRUE(target.wholesomeBall->GetGameObject().ActiveSelf());
    EXPECT_FALSE(target.insideObject->GetGameObject().ActiveSelf());
}

TEST_F(CircleTargetTest, HalfFullBarPushesThePiecesOutOnceAndAFullOnePutsThemBack) {
    CircleTarget& target = MakeTarget(120.f);
    // Fills 0.15, 0.3 and 0.45 in quick succession, the bulges overlapping: the third passes
    // half.
    for (int i = 0; i < 3; ++i) {
        Hit(target, 20.f);
        // A single frame between the hits starts each bulge while the last is still running. The
        // pieces must still return to their proper places, not to wherever the new bulge caught
        // them.
        world.Step(frame);
    }
    EXPECT_TRUE(target.isReach50);
    world.RunFor(0.6, frame);
    // The pieces now rest 0.01 further out along their own direction: the one at (0.1, 0.1) moves
    // by about 0.0071 on each axis. An overlapping bulge, or a second push, would leave them
    // elsewhere.
    ExpectPiecesAt(target, [&](std::size_t i) {
        return piecePlaces[i] + glm::normalize(piecePlaces[i]) * 0.01f;
    });

    // 20 against 60 hit points, the same damage again: 0.45 more fills the bar.
    Hit(target, 20.f);
    EXPECT_EQ(target.currentClass, 1);
    // 0.9 + 0.45 leaves 0.35 in the new class, which is below half, so the flag is cleared and the
    // ring closes again.
    EXPECT_FALSE(target.isReach50);
    world.RunFor(0.6, frame);
    ExpectPiecesAt(target, [&](std::size_t i) { return piecePlaces[i]; });
}

TEST_F(CircleTargetTest, RunningIntoItBreaksItWithGreyDirt) {
    PlayerContact player;
    CircleTarget& target = MakeTarget(120.f);
    // Chips off three fragments first, so that the empty onDisable afterwards shows they were sent
    // off and not that there were none.
    Hit(target, 5.f);
    target.OnTriggerEnter(player.collider);
    EXPECT_FALSE(target.GetGameObject().ActiveSelf());
    EXPECT_TRUE(target.onDisable.empty());
    EXPECT_TRUE(greyDirt->IsPlaying());
    EXPECT_EQ(greyDirt->GetTransform().Position(), target.GetTransform().Position());
}

TEST_F(CircleTargetTest, MapClearingObjectSendsTheFragmentsOffAndLeavesTheBall) {
    CircleTarget& target = MakeTarget(120.f);
    Hit(target, 5.f);
    GameObject& clearer = GameObject::Create("ClearMap");
    clearer.SetLayer(Layers::ClearMap);
    target.OnTriggerEnter(clearer.AddComponent<BoxCollider>());
    EXPECT_TRUE(target.onDisable.empty());
    // The ball stays active, unlike after the player's contact: this layer releases the fragments
    // without breaking it.
    EXPECT_TRUE(target.GetGameObject().ActiveSelf());
}

}  // namespace
