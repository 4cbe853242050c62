/*
 * Exercises the player character: its fire rate, the alternating fire of two guns, range pickups,
 * the push from saws and steering by drag. The fixture wires a `GameManager`, the character and
 * two guns by hand. The tests then set preferences or call the character directly, and step the
 * world wherever time matters. Shots are detected by the recoil tween they leave on a gun, and
 * that query removes the tween, so asking twice gives two different answers.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "game/core/Prefs.h"
#include "game/level/ButtonMove.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"
#include "game/weapons/Gun.h"

using namespace engine;

namespace {

class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        // The scope lasts to the end of the constructor, so the components wake after the gun
        // data, the player reference and both guns are in place.
        World::BuildScope scope(world);
        GameManager& game = GameObject::Create("GameManager").AddComponent<GameManager>();
        GunData gun;
        gun.fireRate = 2.f;
        // Both guns share the same data, so any difference between them in a test comes from the
        // character's handling. The single glove gets id 0.
        game.listGunData = {gun, gun};
        AccessoryData glove;
        glove.fireRate = 3.f;
        game.listGloveData.push_back(GloveData{glove});
        GameObject& body = GameObject::Create("Player");
        player = &body.AddComponent<Character>();
        game.Player = *player;
        for (const char* name : {"Gun0", "Gun1"}) {
            GameObject& gunObject = GameObject::Create(name, &body.GetTransform());
            player->guns.emplace_back(gunObject.AddComponent<Gun>());
        }
        // The second gun starts hidden; `OnDoubleGun` brings it into play.
        player->guns[1]->GetGameObject().SetActive(false);
    }
    Gun& GunAt(int index) { return *player->guns[static_cast<std::size_t>(index)].As<Gun>(); }
    // The recoil tween on a gun's transform tells that the gun just attacked.
    bool Fired(int index) { return Tween::Kill(&GunAt(index).GetTransform()) > 0; }

    World world;
    Character* player = nullptr;
};

TEST_F(CharacterTest, FireRateComesFromGunAccessoriesBonusAndSkin) {
    struct Case {
        int gloveId;
        int skinOwned;
        float bonus;
        float fireRate;
        float defaultFireRate;
    };
    // The plain gun gives 1.7. The glove adds 0.3, and a saved bonus of 0.5 is added whole, making
    // 2.2. An owned skin multiplies only the default rate, 1.7 x 1.3 = 2.21, and leaves the
    // current rate alone. Glove id 5 is past the end of the list and counts as the last glove.
    for (const Case& c :
         {Case{-1, 0, 0.f, 1.7f, 1.7f}, Case{0, 0, 0.f, 2.0f, 2.0f}, Case{-1, 1, 0.f, 1.7f, 2.21f},
          Case{-1, 0, 0.5f, 2.2f, 2.2f}, Case{5, 0, 0.f, 2.0f, 2.0f}}) {
        // All three preferences are written for every case, so none carries over, and before
        // `Init`, which works the rates out from them.
        Prefs::SAVEGLOVEID(c.gloveId);
        Prefs::SET_SKIN_(0, c.skinOwned);
        Prefs::SAVEFIRERATE(c.bonus);
        player->Init();
        EXPECT_NEAR(player->fireRate, c.fireRate, 1e-5f) << "glove " << c.gloveId;
        EXPECT_NEAR(player->defaultFireRate, c.defaultFireRate, 1e-5f) << "glove " << c.gloveId;
    }
}

// Gates work in hundredths on top of the default rate of 2.21: a 10 adds 0.1 and gives 2.31. An 80
// would add 0.8 but is cut to 0.5, so the sum of additions is 0.6. A hundred more would bring the
// additions to 50.6, and the resulting rate is held at 30.
TEST_F(CharacterTest, FireRateGatesAddAtMostHalfAndNeverLiftAboveThirty) {
    Prefs::SET_SKIN_(0, 1);
    player->Init();
    player->AddProp(10.f, PropType::FIRERATE);
    EXPECT_NEAR(player->fireRate, 2.31f, 1e-5f);
    player->AddProp(80.f, PropType::FIRERATE);
    EXPECT_NEAR(player->fireRateAdd, 0.6f, 1e-5f);
    for (int i = 0; i < 100; ++i) {
        player->AddProp(80.f, PropType::FIRERATE);
    }
    EXPECT_FLOAT_EQ(player->fireRate, 30.f);
}

TEST_F(CharacterTest, SecondGunFiresHalfAPeriodAfterTheFirst) {
    player->OnDoubleGun({});
    world.Step(1 / 60.);  // start step: fire rate 1.7
    // Set after the start step, which would otherwise overwrite it. At 2 shots a second the period
    // is 0.5 s, so the second gun is due 0.25 s after the first.
    player->fireRate = 2.f;
    player->StartGame();
    world.Step(1 / 60.);
    EXPECT_TRUE(Fired(0));
    EXPECT_FALSE(Fired(1));
    bool gun1Fired = false;
    // Watches up to just before the second gun is due, asking after each step so that a short
    // recoil cannot come and go unseen. The next 0.03 s must then bring the shot, and 0.27 s more
    // passes the end of the first gun's period.
    while (Time::time < 0.24f) {
        world.Step(1 / 60.);
        gun1Fired = gun1Fired || Fired(1);
    }
    EXPECT_FALSE(gun1Fired);
    world.RunFor(0.03, 1 / 60.);
    EXPECT_TRUE(Fired(1));
    EXPECT_FALSE(Fired(0));
    world.RunFor(0.27, 1 / 60.);
    EXPECT_TRUE(Fired(0)) << "the next cycle starts after the half-second countdown";
}

TEST_F(CharacterTest, NoFireRateHoldsFireWithoutStallingAndRecovers) {
    world.Step(1 / 60.);
    player->StartGame();
    // Large enough to take the rate to zero or below, where a period computed from it would make
    // no sense.
    player->AddProp(-1000.f, PropType::FIRERATE);
    ASSERT_LE(player->fireRate, 0.f);
    world.RunFor(0.5);
    EXPECT_FALSE(Fired(0));
    EXPECT_GT(player->GetTransform().Position().z, 0.4f) << "the run goes on";
    // Clears the large negative sum first; otherwise the small gate after it could not lift the
    // rate above zero. With it the rate is 1.7 + 0.1 = 1.8.
    player->fireRateAdd = 0.f;
    player->AddProp(10.f, PropType::FIRERATE);
    // Shorter than one period at the new rate, about 0.56 s, so firing resumes without waiting out
    // a full countdown.
    world.RunFor(0.1);
    EXPECT_TRUE(Fired(0));
}

TEST_F(CharacterTest, RangeGatesReachOnlyShownGuns) {
    world.Step(1 / 60.);
    // Gun 1's distance serves as the baseline for both guns, as they are built from the same data.
    const float before = GunAt(1).bulletDistance;
    player->AddProp(10.f, PropType::RANGE);
    EXPECT_GT(GunAt(0).bulletDistance, before);
    EXPECT_FLOAT_EQ(GunAt(1).bulletDistance, before);
    player->OnDoubleGun({});
    player->AddProp(10.f, PropType::RANGE);
    EXPECT_GT(GunAt(1).bulletDistance, before);
}

TEST_F(CharacterTest, TwoSawsWithinHalfASecondPushOnce) {
    player->GetGameObject().AddComponent<BoxCollider>(glm::vec3(0.5f));
    Rigidbody& body = player->GetGameObject().AddComponent<Rigidbody>();
    // Without gravity, the velocity read below comes from the push.
    body.useGravity = false;
    world.Step(1 / 60.);
    player->AddForce(5.f);
    const float pushed = body.Velocity().z;
    // No step lies between the two pushes, so an equal velocity means that the second was ignored.
    // The block is lifted after half a second, which the 0.55 s run passes.
    player->AddForce(5.f);
    EXPECT_LT(pushed, 0.f);
    EXPECT_FLOAT_EQ(body.Velocity().z, pushed);
    world.RunFor(0.55);
    EXPECT_FALSE(player->forceAdded);
}

TEST_F(CharacterTest, DragIsMeasuredInCanvasUnitsSoEveryScreenSteersAlike) {
    player->GetGameObject().AddComponent<CharacterController>(0.3f, 1.f);
    ButtonMove& surface = GameObject::Create("Drag").AddComponent<ButtonMove>();
    world.Step(1 / 60.);
    // A tenth of the screen's height across, on a small window, a phone and a wide window's
    // letterboxed game; only the horizontal part steers.
    const glm::ivec2 screens[] = {{540, 960}, {1080, 1920}, {304, 540}};
    float start = 0.f;
    // A tenth of the height is 96, 192 or 54 pixels, and each equals 192 units on a canvas 1920
    // units high. The player is not put back between screens, so `start` carries the last position
    // and each move is measured on its own.
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(screen.y);
        Screen::SetSize(screen.x, screen.y);
        const float tenth = static_cast<float>(screen.y) * 0.1f;
        PointerEventData event;
        event.position = {100.f, 100.f};
        // Starts a new drag for each screen, so the distance counts from this point and not from
        // where the last drag ended. The upward part, three times as long, must not move the
        // player.
        surface.OnBeginDrag(event);
        event.position = {100.f + tenth, 100.f + 3.f * tenth};
        surface.OnDrag(event);
        const glm::vec3 at = player->GetTransform().Position();
        // 192 canvas units at the sideways speed over one physics step.
        EXPECT_NEAR(at.x - start, 192.f * 0.2f * 0.02f, 1e-3f);
        EXPECT_NEAR(at.y, 0.f, 1e-3f);
        start = at.x;
    }
    // The screen size is static and outlives the test, so the default is put back for the tests
    // that follow.
    Screen::SetSize(540, 960);
}

}  // namespace
