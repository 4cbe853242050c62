/*
 * Runs a player into pickups lying on a track and checks that the second gun comes out, both guns
 * move to their places, the ownership flag is saved and the pickup disappears. The fixture builds
 * a character with one visible and one hidden gun; each test places its pickups, then moves the
 * player from point to point with one physics step per move, which is when contact is noticed.
 */
#include "game/weapons/TargetDoubleGun.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/core/Prefs.h"
#include "game/level/Character.h"
#include "game/weapons/Gun.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;
using namespace weapons_test;

namespace {

class TargetDoubleGunTest : public ::testing::Test {
protected:
    TargetDoubleGunTest() {
        game.listGunData = {GunRecord(1.f, 3.f, 10.f)};
        player.SetLayer(Layers::NameToLayer("Player"));
        player.AddComponent<BoxCollider>(glm::vec3(0.5f));
        // The order matters: index 0 is the gun already in hand, and index 1 is the hidden one
        // that the pickup should reveal.
        character.guns = {MakeGun("Gun0", true), MakeGun("Gun1", false)};
    }

    Gun& MakeGun(const std::string& name, bool shown) {
        // Parented to the player, so the local positions checked in the tests are offsets from the
        // player and do not change as it moves along the track.
        GameObject& object = GameObject::Create(name, &player.GetTransform());
        Gun& gun = object.AddComponent<Gun>();
        gun.guns = {BuildGunModel(name + ".Model", &object.GetTransform()).body};
        object.SetActive(shown);
        return gun;
    }
    // A pickup whose trigger lies across the track at `z`.
    TargetDoubleGun& Pickup(float z) {
        GameObject& object = GameObject::Create("TargetDoubleGun");
        object.SetLayer(Layers::NameToLayer("Target"));
        object.GetTransform().SetPosition(glm::vec3(0.f, 0.f, z));
        object.AddComponent<BoxCollider>(glm::vec3(2.f, 2.f, 0.5f)).isTrigger = true;
        return object.AddComponent<TargetDoubleGun>();
    }
    // Jumps straight to `z` without touching anything in between, so a pickup is met only when a
    // test names a position that overlaps it.
    void RunTo(float z) {
        player.GetTransform().SetPosition(glm::vec3(0.f, 0.f, z));
        world.Step(physicsStep);
    }
    Gun& GunAt(int index) { return *character.guns[index].As<Gun>(); }

    World world;
    GameManager& game = MakeGameManager();
    GameObject& player = GameObject::Create("Player");
    // Members are initialised in the order they are declared, so `player` must stay above
    // `character`, which is added to it. `world` comes first and is therefore destroyed last.
    Character& character = player.AddComponent<Character>();
};

TEST_F(TargetDoubleGunTest, TouchingItHandsOverTheSecondGunForGood) {
    TargetDoubleGun& pickup = Pickup(2.f);
    RunTo(0.f);
    // Starting conditions: with the gun already out or the flag already set, the checks after the
    // touch would prove nothing.
    ASSERT_FALSE(GunAt(1).GetGameObject().ActiveSelf());
    ASSERT_EQ(Prefs::SAVEHAVEDOUBLEGUNBUTTON(), 0);

    RunTo(2.f);
    EXPECT_TRUE(GunAt(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(GunAt(0).GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, 0.1f));
    EXPECT_EQ(GunAt(1).GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, -0.1f));
    EXPECT_EQ(Prefs::SAVEHAVEDOUBLEGUNBUTTON(), 1);
    EXPECT_FALSE(pickup.GetGameObject().ActiveSelf());
}

TEST_F(TargetDoubleGunTest, ASecondPickupRepeatsTheSameSteps) {
    TargetDoubleGun& first = Pickup(2.f);
    TargetDoubleGun& second = Pickup(5.f);
    RunTo(0.f);
    RunTo(2.f);
    // Undoes the placement made by the first pickup, so the -0.1 expected below can only come from
    // the second one.
    GunAt(1).GetTransform().SetLocalPosition(glm::vec3(0.f));
    RunTo(5.f);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_TRUE(GunAt(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(GunAt(1).GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, -0.1f));
    EXPECT_EQ(Prefs::SAVEHAVEDOUBLEGUNBUTTON(), 1);
}

}  // namespace
