/*
 * Checks that a crusher returns the fragments that touch it to their pool and throws up dirt, and
 * that it ignores other objects. The fixture sets up one crusher, the effect manager and a pool,
 * and TakeFragment() draws a piece from that pool in a riding state. The tests then pass its
 * collider straight to OnTriggerEnter, without a world step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemPoolManager.h"
#include "game/track/Crusher.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/Piece.h"

using namespace engine;

namespace {

// A crusher at Z 10, 2 deep, beside a pool of fragments and the dirt effect.
class CrusherTest : public ::testing::Test {
protected:
    CrusherTest() {
        GameObject& object = GameObject::Create("Crusher");
        // With a depth of 2 around z 10, the near face lies at 10 - 2 / 2 = 9, where the dirt is
        // expected.
        object.GetTransform().SetPosition({1.5f, 0.4f, 10.f});
        object.GetTransform().SetLocalScale({1.f, 1.f, 2.f});
        crusher = &object.AddComponent<Crusher>();
        EffectManager& effects = GameObject::Create("EffectManager").AddComponent<EffectManager>();
        dirt = &GameObject::Create("Dirt").AddComponent<ParticleSystem>();
        effects.dirtyEffect = *dirt;
        pool = &GameObject::Create("PiecePool").AddComponent<ItemPoolManager>();
        pool->prefab = pieceTemplate.get();
    }

    // Riding and speed get values other than those of a returned piece, so a reset on the way back
    // to the pool can be seen. The layer decides whether the crusher takes it.
    Piece& TakeFragment(int layer) {
        auto* piece = static_cast<Piece*>(pool->GetInstance(nullptr));
        piece->GetGameObject().SetLayer(layer);
        piece->IsAboveSlideRay = true;
        piece->Speed = 4.f;
        return *piece;
    }

    World world;
    // Built by its initialiser and therefore ready when the constructor body hands it to the pool.
    std::shared_ptr<Template> pieceTemplate =
        std::make_shared<Template>("Piece", [](Transform* parent) -> GameObject& {
            GameObject& object = GameObject::Create("Piece", parent);
            object.AddComponent<BoxCollider>();
            object.AddComponent<Piece>();
            return object;
        });
    Crusher* crusher = nullptr;
    ParticleSystem* dirt = nullptr;
    ItemPoolManager* pool = nullptr;
};

TEST_F(CrusherTest, SwallowsARidingFragmentBackIntoItsPool) {
    Piece& fragment = TakeFragment(Layers::NonTarget);
    crusher->OnTriggerEnter(*fragment.GetComponent<BoxCollider>());

    EXPECT_FALSE(fragment.GetGameObject().ActiveSelf());
    ASSERT_EQ(pool->reusableInstances.size(), 1u);
    // The pool has to hold this very piece for reuse, not merely have hidden it.
    EXPECT_EQ(pool->reusableInstances[0].Get(), &fragment);
    EXPECT_FALSE(fragment.IsAboveSlideRay);
    EXPECT_FLOAT_EQ(fragment.Speed, 0.f);
    EXPECT_TRUE(dirt->IsPlaying());
    EXPECT_EQ(dirt->GetTransform().Position(), glm::vec3(1.5f, 0.4f, 9.f)) << "on its near face";
}

TEST_F(CrusherTest, LeavesEverythingButFragmentsAlone) {
    // Again a riding Piece from the pool, with only the layer changed, which shows that the
    // crusher goes by the layer and not by the component.
    Piece& runner = TakeFragment(Layers::Player);
    crusher->OnTriggerEnter(*runner.GetComponent<BoxCollider>());
    EXPECT_TRUE(runner.GetGameObject().ActiveSelf());
    EXPECT_TRUE(runner.IsAboveSlideRay);
    EXPECT_TRUE(pool->reusableInstances.empty());
    EXPECT_FALSE(dirt->IsPlaying());
}

}  // namespace
