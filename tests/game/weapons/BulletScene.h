/*
 * Provides a pool of bullets and fires them down the z axis under test control, one physics step
 * at a time. Fire() draws a bullet from the pool and launches it, PhysicsStep() advances the
 * flight, and Parked() tells whether the bullet has ended up back in the pool. The pool builds its
 * bullets through a template that reads the fixture's own members, so the fixture must outlive
 * them.
 */
#pragma once

// The scene of the bullet flight tests.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "game/core/ItemPoolManager.h"
#include "game/weapons/Bullet.h"
#include "tests/game/weapons/WeaponsScene.h"

namespace weapons_test {

inline constexpr glm::vec3 muzzle{0.f, 1.f, 0.f};

// A bullet pool and the colour table; bullets on "Bullet" with a small trigger box.
class BulletScene : public ::testing::Test {
protected:
    BulletScene() {
        // A tick a fixed step, so each PhysicsStep is one step of flight.
        engine::Time::tickDeltaTime = physicsStep;
        game.listBulletMaterial = {red, green, blue};
        pool.prefab = bulletTemplate.get();
    }

    // A bullet as the gun sends it off.
    Bullet& Fire(float speed, float range) {
        // The pool returns its base type; the cast holds because the template below adds a Bullet
        // to each object.
        auto& bullet = static_cast<Bullet&>(*pool.GetPrefabInstance());
        bullet.GetTransform().SetPosition(muzzle);
        // Turns the bullet's local x axis to world +z, so the x size of its box is its length
        // along the flight.
        bullet.GetTransform().SetEulerAngles(glm::vec3(0.f, -90.f, 0.f));
        bullet.SetDame(1.f, 1.f, 0);
        bullet.SetDistane(range);
        bullet.SetSpeed(speed);
        // Comes last, once place, range and speed are set.
        bullet.Fly();
        return bullet;
    }
    // At speed 25 one step carries a bullet 0.5 units.
    void PhysicsStep() { world.Step(physicsStep); }
    // The count must be exactly 1, so a bullet returned twice fails as surely as one not returned.
    // The const_cast only serves the comparison.
    bool Parked(const Bullet& bullet) const {
        return std::count(pool.reusableInstances.begin(), pool.reusableInstances.end(),
                          engine::Ref<ItemPool>(const_cast<Bullet*>(&bullet))) == 1 &&
               !bullet.GetGameObject().ActiveSelf() && !bullet.isMoving &&
               bullet.currentDistance == 0.f;
    }

    // Declared first because the members below create their objects in it; it is also destroyed
    // last.
    engine::World world;
    GameManager& game = MakeGameManager();
    MaterialPtr own = NewMaterial("Own");
    MaterialPtr red = NewMaterial("Red");
    MaterialPtr green = NewMaterial("Green");
    MaterialPtr blue = NewMaterial("Blue");
    std::shared_ptr<engine::Template> bulletTemplate = std::make_shared<engine::Template>(
        "Bullet", [this](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("Bullet", parent);
            object.SetLayer(engine::Layers::NameToLayer("Bullet"));
            object.AddComponent<engine::BoxCollider>(glm::vec3(0.05f)).isTrigger = true;
            Bullet& bullet = object.AddComponent<Bullet>();
            // Starts with a material that is not in the colour table, so a bullet not yet coloured
            // can be told apart.
            bullet.meshRenderer = object.AddComponent<engine::MeshRenderer>(nullptr, own);
            return object;
        });
    ItemPoolManager& pool =
        engine::GameObject::Create("BulletPool").AddComponent<ItemPoolManager>();
};

}  // namespace weapons_test
