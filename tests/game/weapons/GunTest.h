/*
 * Builds a complete gun in a test world, so that tests can run it without a real scene. A test
 * calls Save, then MakeGun, then steps the world. The fixture keeps the models, materials and
 * bullets it creates, so a test can compare what the gun chose with what was offered. The bullet
 * pool and the cartridge template are shared by all guns of one test.
 */
#pragma once

// A gun as the player's hand carries it: five models, the accessories worn on the hand, a
// revolver with its cartridges and a pool of bullets, over a short catalogue.

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/Prefs.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Clock.h"
#include "game/weapons/Glove.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hand.h"
#include "game/weapons/Revolver.h"
#include "tests/game/weapons/WeaponsScene.h"

namespace weapons_test {

using namespace engine;

inline constexpr int modelCount = 5;
inline constexpr glm::vec3 gunPosition{1.f, 2.f, 3.f};

// A body part hidden in the scene until something is worn.
inline BodyPart& BuildBodyPart(BodyPart& part, const MaterialPtr& bare) {
    // The part starts with the bare material, so a test can tell an untouched part from a dressed
    // one.
    part.m_renderer = part.GetGameObject().AddComponent<MeshRenderer>(nullptr, bare);
    part.GetGameObject().SetActive(false);
    return part;
}

class GunTest : public ::testing::Test {
protected:
    GunTest() {
        for (int id = 0; id < modelCount; ++id) {
            // Each gun's numbers grow with its id, so a wrong pick shows in the result: gun 2 has
            // range 5 and speed 12.
            game.listGunData.push_back(GunRecord(1.f + id, 3.f + id, 10.f + id));
        }
        // In these records the first number adds to damage and the second to range. The ranges are
        // all different, so a sum shows which accessories were counted.
        game.listGloveData = {AccessoryRecord<GloveData>(1.f, 0.5f, NewMaterial("Glove0")),
                              AccessoryRecord<GloveData>(2.f, 1.f, NewMaterial("Glove1"))};
        game.listTattooData = {AccessoryRecord<TattoData>(0.f, 0.25f, NewMaterial("Tattoo0"))};
        game.listClockData = {AccessoryRecord<ClockData>(0.f, 2.f, NewMaterial("Clock0")),
                              AccessoryRecord<ClockData>(0.f, 4.f, NewMaterial("Clock1"))};
        game.listBulletMaterial = {red, green, blue};
        pool.prefab = bulletTemplate.get();
    }

    // The gun of the player's hand, wired as the scene would; `shown` false is the second gun.
    Gun& MakeGun(bool shown = true) {
        GameObject& object = GameObject::Create(shown ? "Gun" : "Gun2");
        object.GetTransform().SetPosition(gunPosition);
        Transform& self = object.GetTransform();
        Gun& gun = object.AddComponent<Gun>();
        for (int id = 0; id < modelCount; ++id) {
            GunModel model = BuildGunModel("Model" + std::to_string(id), &self);
            // Same order as the gun's own list, so models[id] is the body of gun id. A second
            // MakeGun call in one test would append five more, leaving the first indices with the
            // first gun.
            models.push_back(model);
            gun.guns.emplace_back(model.body);
        }
        // BuildBodyPart returns the part it was given as its base type, so casting back to the
        // type just added is valid.
        gun.hand = &static_cast<Hand&>(
            BuildBodyPart(GameObject::Create("Hand", &self).AddComponent<Hand>(), bare));
        gun.glove = &static_cast<Glove&>(
            BuildBodyPart(GameObject::Create("Glove", &self).AddComponent<Glove>(), bare));
        gun.clock = &static_cast<Clock&>(
            BuildBodyPart(GameObject::Create("Clock", &self).AddComponent<Clock>(), bare));
        Revolver& revolver = GameObject::Create("Revolver", &self).AddComponent<Revolver>();
        revolver.bulletInGunPrefab = cartridge.get();
        gun.revolver = revolver;
        gun.bulletPool = pool;
        // Visibility is set last, once all the references are wired.
        object.SetActive(shown);
        return gun;
    }

    static void Save(int gunId, int gloveId, int tattooId, int clockId, bool skin) {
        Prefs::SAVEGUNID(gunId);
        Prefs::SAVEGLOVEID(gloveId);
        Prefs::SAVETATTOOID(tattooId);
        Prefs::SAVECLOCKID(clockId);
        // The skin flag goes to the gun the id is clamped to: saving gun 7 with a skin marks gun
        // 4, the one that will be shown.
        Prefs::SET_SKIN_(std::min(gunId, modelCount - 1), skin ? 1 : 0);
    }

    static float RollDegrees(const Transform& transform) {
        return Transform::QuaternionToEuler(transform.LocalRotation()).z;
    }

    World world;
    GameManager& game = MakeGameManager();
    MaterialPtr red = NewMaterial("Red");
    MaterialPtr green = NewMaterial("Green");
    MaterialPtr blue = NewMaterial("Blue");
    MaterialPtr bare = NewMaterial("Bare");
    // Must stay above the cartridge template, whose initialiser uses it; members are initialised
    // in the order they are declared.
    CartridgeLook look;
    std::shared_ptr<Template> cartridge = CartridgeTemplate(look);
    // Every bullet the pool has ever made, in the order they were made.
    std::vector<Bullet*> madeBullets;
    std::shared_ptr<Template> bulletTemplate =
        std::make_shared<Template>("Bullet", [this](Transform* parent) -> GameObject& {
            // Runs whenever the pool needs a new bullet, not when the template is built. It
            // captures the fixture, so it must not be called after the fixture is gone.
            GameObject& object = GameObject::Create("Bullet", parent);
            object.SetLayer(Layers::NameToLayer("Bullet"));
            object.AddComponent<BoxCollider>(glm::vec3(0.05f)).isTrigger = true;
            Bullet& bullet = object.AddComponent<Bullet>();
            bullet.meshRenderer = object.AddComponent<MeshRenderer>();
            madeBullets.push_back(&bullet);
            return object;
        });
    ItemPoolManager& pool = GameObject::Create("BulletPool").AddComponent<ItemPoolManager>();
    std::vector<GunModel> models;
};

}  // namespace weapons_test
