/*
 * Exercises a whole gun: set-up from the saved choices, gates and gun changes, and attacks. Each
 * test saves its choices, builds the gun with the fixture and steps the world before reading
 * results. From then on, saves, notifications and direct calls change range, speed, accessories or
 * cylinder, and an attack passes through the revolver's cartridges to the bullets taken from the
 * pool. Expected numbers follow from the short catalogue that the fixture fills in.
 */
#include "tests/game/weapons/GunTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/core/ObserverKey.h"
#include "game/core/PropType.h"

using namespace engine;
using namespace weapons_test;

namespace {

// ---- set-up from the saved choices -------------------------------------------------------

struct SetUpCase {
    // The ids as saved. They may lie past the end of their list, and -1 means nothing is worn.
    int gunId, gloveId, tattooId, clockId;
    bool skin;
    int model;
    // Ids as the gun keeps them: clamped to the last record, -1 for none.
    int gloveKept, tattooKept, clockKept;
    // 1.3 with the skin and 1 without; it multiplies the range but not the speed.
    float expCoeff;
    float range;
    float speed;
};

void PrintTo(const SetUpCase& c, std::ostream* out) {
    *out << "gun " << c.gunId << ", glove " << c.gloveId << ", tattoo " << c.tattooId << ", clock "
         << c.clockId << (c.skin ? ", skin" : "");
}

class GunSetUpTest : public GunTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(GunSetUpTest, ModelRangeAndSpeedFollowTheSavedChoices) {
    const SetUpCase& c = GetParam();
    Save(c.gunId, c.gloveId, c.tattooId, c.clockId, c.skin);
    Gun& gun = MakeGun();
    // The gun applies the saved choices when it starts, so they are read after one step.
    world.Step(1 / 60.);

    EXPECT_EQ(gun.gunID, c.model);
    EXPECT_EQ(gun.currentGunBody.Get(), models[c.model].body);
    // Checks all the models, because the previously shown one must be hidden as well as the chosen
    // one shown.
    for (int id = 0; id < modelCount; ++id) {
        EXPECT_EQ(models[id].body->GetGameObject().ActiveSelf(), id == c.model) << "model " << id;
    }
    EXPECT_EQ(models[c.model].body->meshRenderer()->material,
              c.skin ? models[c.model].skin : models[c.model].plain);
    EXPECT_FLOAT_EQ(gun.expCoeff, c.expCoeff);
    EXPECT_FLOAT_EQ(gun.defaultBulletDistance, c.range);
    EXPECT_FLOAT_EQ(gun.bulletDistance, c.range);
    EXPECT_FLOAT_EQ(gun.defaultBulletSpeed, c.speed);
    EXPECT_FLOAT_EQ(gun.bulletSpeed, c.speed);
    EXPECT_EQ(gun.revolver->ListRevolve.size(), 5u);

    // A worn part is shown with its record's material. With a kept id of -1 the part stays hidden
    // and keeps the bare material, and the list is not indexed.
    auto expectWorn = [&](const BodyPart& part, int kept, int field, const auto& list) {
        EXPECT_EQ(field, kept);
        EXPECT_EQ(part.GetGameObject().ActiveSelf(), kept >= 0);
        EXPECT_EQ(part.m_renderer->material, kept >= 0 ? list[kept].material : bare);
    };
    expectWorn(*gun.glove, c.gloveKept, gun.gloveID, game.listGloveData);
    expectWorn(*gun.hand, c.tattooKept, gun.tattoID, game.listTattooData);
    expectWorn(*gun.clock, c.clockKept, gun.clockID, game.listClockData);
}

// The range is the gun's 3 + id plus the second number of each worn record, times the coefficient.
// Gun 2 with glove 1, tattoo 0, clock 1 and the skin gives (5 + 1 + 0.25 + 4) x 1.3 = 13.325. The
// speed is 10 + id alone, so 12 for the same gun.
INSTANTIATE_TEST_SUITE_P(
    SavedChoices, GunSetUpTest,
    ::testing::Values(
        // gun, glove, tattoo, clock, skin -> model, kept ids, coefficient, range, speed
        SetUpCase{0, -1, -1, -1, false, 0, -1, -1, -1, 1.f, 3.f, 10.f},
        SetUpCase{7, -1, -1, -1, false, 4, -1, -1, -1, 1.f, 7.f, 14.f},
        SetUpCase{1, 0, -1, -1, false, 1, 0, -1, -1, 1.f, 4.5f, 11.f},
        SetUpCase{2, -1, -1, 1, false, 2, -1, -1, 1, 1.f, 9.f, 12.f},
        SetUpCase{2, 1, 0, 1, true, 2, 1, 0, 1, 1.3f, 13.325f, 12.f},
        SetUpCase{3, 9, 9, 9, false, 3, 1, 0, 1, 1.f, 11.25f, 13.f}));

TEST_F(GunTest, TheSecondGunDressesNothingAndHoldsFireWhileHidden) {
    Save(0, 1, 0, 0, false);
    Gun& gun = MakeGun(false);
    world.Step(1 / 60.);
    // Calling the dressing methods directly on a hidden gun must change nothing: the id stays -1
    // although glove 1 is saved.
    gun.SetHand();
    gun.SetGlove();
    gun.SetClock();
    EXPECT_EQ(gun.gloveID, -1);
    EXPECT_FALSE(gun.glove->GetGameObject().ActiveSelf());
    EXPECT_EQ(gun.glove->m_renderer->material, bare);

    gun.SetGun();
    gun.Attack(2.f);
    // Half a second is longer than the recoil at this fire rate, and neither a bullet nor any roll
    // may remain from the attack.
    world.RunFor(0.5);
    EXPECT_TRUE(madeBullets.empty());
    EXPECT_FLOAT_EQ(RollDegrees(gun.GetTransform()), 0.f);
}

TEST_F(GunTest, AHiddenGunDressesItselfWhenItFirstStarts) {
    Save(0, 1, -1, -1, false);
    Gun& gun = MakeGun(false);
    world.Step(1 / 60.);
    // The gun was hidden during the first step, so its start is still due and dresses it on the
    // next one.
    gun.GetGameObject().SetActive(true);
    world.Step(1 / 60.);
    EXPECT_EQ(gun.gloveID, 1);
    EXPECT_TRUE(gun.glove->GetGameObject().ActiveSelf());
}

// ---- gates and gun changes ---------------------------------------------------------------

TEST_F(GunTest, GatesAddToRangeAndSpeedWithoutBounds) {
    Save(0, -1, -1, -1, false);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);

    // A range gate adds its value divided by 20, and a speed gate its value divided by 100. Here
    // 20 gives +1 and -10 gives -0.5, leaving 3 + 0.5 = 3.5.
    gun.AddProp(20.f, PropType::RANGE);
    EXPECT_FLOAT_EQ(gun.bulletDistanceAdd, 1.f);
    EXPECT_FLOAT_EQ(gun.bulletDistance, 4.f);
    gun.AddProp(-10.f, PropType::RANGE);
    EXPECT_FLOAT_EQ(gun.bulletDistanceAdd, 0.5f);
    EXPECT_FLOAT_EQ(gun.bulletDistance, 3.5f);
    gun.AddProp(50.f, PropType::BULLETSPEED);
    EXPECT_FLOAT_EQ(gun.bulletSpeedAdd, 0.5f);
    EXPECT_FLOAT_EQ(gun.bulletSpeed, 10.5f);
    // A fire-rate gate leaves both the range and the speed as they were.
    gun.AddProp(80.f, PropType::FIRERATE);
    EXPECT_FLOAT_EQ(gun.bulletDistance, 3.5f);
    EXPECT_FLOAT_EQ(gun.bulletSpeed, 10.5f);

    // Nothing stops the sum at zero: 0.5 - 20 = -19.5, and 10 - 19.5 = -9.5.
    gun.AddProp(-2000.f, PropType::BULLETSPEED);
    EXPECT_FLOAT_EQ(gun.bulletSpeed, -9.5f);
}

TEST_F(GunTest, AGunChangeKeepsTheGatesAndDropsTheSkinFactor) {
    Save(0, -1, -1, -1, true);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);
    ASSERT_FLOAT_EQ(gun.expCoeff, 1.3f);
    gun.AddProp(20.f, PropType::RANGE);
    gun.AddProp(100.f, PropType::BULLETSPEED);

    // The skin was saved for gun 0, so gun 1 comes up plain with coefficient 1. The gate bonuses
    // carry over onto the new base values: range 4 + 1 = 5, speed 11 + 1 = 12.
    Prefs::SAVEGUNID(1);
    EXPECT_EQ(gun.gunID, 1);
    EXPECT_FALSE(models[0].body->GetGameObject().ActiveSelf());
    EXPECT_TRUE(models[1].body->GetGameObject().ActiveSelf());
    EXPECT_EQ(models[1].body->meshRenderer()->material, models[1].plain);
    EXPECT_FLOAT_EQ(gun.expCoeff, 1.f);
    EXPECT_FLOAT_EQ(gun.defaultBulletDistance, 4.f);
    EXPECT_FLOAT_EQ(gun.bulletDistance, 5.f);
    EXPECT_FLOAT_EQ(gun.bulletSpeed, 12.f);
}

TEST_F(GunTest, ARewardDressesTheGunAgain) {
    Save(0, -1, -1, -1, false);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);
    Prefs::SAVECLOCKID(0);
    // The notification makes the gun read the saved accessories again. Clock 0 adds 2 to the range
    // of 3.
    Observer::Instance().Notify(ObserverKey::GrantReward);
    EXPECT_EQ(gun.clockID, 0);
    EXPECT_EQ(gun.clock->m_renderer->material, game.listClockData[0].material);
    EXPECT_FLOAT_EQ(gun.bulletDistance, 5.f);
}

TEST_F(GunTest, CheckpointsAndDamageGatesReachTheCylinder) {
    Save(0, -1, -1, -1, false);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);
    Revolver& revolver = *gun.revolver;
    // One capacity level loads the first child of chamber 0 and leaves chamber 1 without one.
    gun.AddCapacity(1);
    ASSERT_NE(revolver.ListRevolve[0]->LoadedChild(), nullptr);
    EXPECT_EQ(revolver.ListRevolve[1]->LoadedChild(), nullptr);

    // Lets the loading slide finish first, since its end sets the child's damage. Chamber 2 is
    // then made the weakest cartridge, so it is the one the gate upgrades.
    world.RunFor(1.2);
    revolver.ListRevolve[2]->SetDame(0.5f, false);
    gun.AddBullet(1, 9.f);
    EXPECT_FLOAT_EQ(revolver.ListRevolve[2]->GetDame(), 9.f);
}

// ---- attacks -----------------------------------------------------------------------------

TEST_F(GunTest, AnAttackRecoilsOutAndBack) {
    Save(0, -1, -1, -1, false);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);
    gun.Attack(2.f);
    // Small frames, so that the samples fall close to the intended moments of a recoil lasting
    // under 0.2 s in all.
    constexpr double frame = 1 / 1000.;
    world.RunFor(0.03, frame);
    const float rising = RollDegrees(gun.GetTransform());
    // At 0.03 of 0.0625 s a steady motion would have reached 4.8 degrees, so the bound of 5 also
    // requires a fast beginning.
    EXPECT_GT(rising, 5.f);
    EXPECT_LT(rising, 10.f);
    // Out in 0.0625 s, then back in 0.125 s.
    world.RunFor(0.03, frame);
    EXPECT_NEAR(RollDegrees(gun.GetTransform()), 10.f, 0.1f);
    world.RunFor(0.06, frame);
    EXPECT_GT(RollDegrees(gun.GetTransform()), 0.5f);
    // The samples now add up to 0.2 s, past the end of the recoil at 0.0625 + 0.125 = 0.1875 s.
    world.RunFor(0.08, frame);
    EXPECT_NEAR(RollDegrees(gun.GetTransform()), 0.f, 1e-3f);
}

TEST_F(GunTest, AFireRateOfZeroOrLessFiresNothing) {
    Save(0, -1, -1, -1, false);
    Gun& gun = MakeGun();
    world.Step(1 / 60.);
    // Zero and negative rates are refused before anything moves: no bullet is made and the
    // cylinder does not turn.
    gun.Attack(0.f);
    gun.Attack(-1.f);
    world.RunFor(0.5);
    EXPECT_TRUE(madeBullets.empty());
    EXPECT_EQ(gun.revolver->currentBulletIndex, 0);
}

TEST_F(GunTest, OneBulletPerLoadedCartridgeFromItsOwnMuzzle) {
    Save(0, -1, -1, -1, false);
    // Capacity counts from the five chambers, so 11 loads six levels: one in each chamber, then a
    // second in chamber 0. That chamber therefore fires three bullets.
    Prefs::SAVECAPACITY(11.f);
    Gun& gun = MakeGun();
    world.RunFor(1.2);
    gun.AddProp(20.f, PropType::RANGE);
    BulletInGun& chamber = *gun.revolver->ListRevolve[0].Get();
    BulletInGun& first = *chamber.BulletChildren.Get();
    chamber.SetDame(5.f, false);
    first.SetDame(3.f, false);
    first.BulletChildren->SetDame(4.f, false);

    gun.Attack(2.f);
    ASSERT_EQ(madeBullets.size(), 3u);
    struct Expected {
        glm::vec3 muzzle;
        float carried;
        MaterialPtr colour;
    };
    // The children fire first and carry 0; the chamber's bullet carries the sum 3 + 4 + 5 = 12.
    // Colours follow each cartridge's own damage through red, green, blue and round again: 3 is
    // blue, 4 red and 5 green.
    const std::array<Expected, 3> expected = {Expected{muzzleChild1Pos, 0.f, blue},
                                              Expected{muzzleChild2Pos, 0.f, red},
                                              Expected{muzzlePos, 12.f, green}};
    const glm::quat facing = Transform::EulerToQuaternion(glm::vec3(0.f, -90.f, 0.f));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Bullet& bullet = *madeBullets[i];
        EXPECT_EQ(bullet.GetTransform().Position(), gunPosition + expected[i].muzzle) << i;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(bullet.GetTransform().Rotation(), facing)), 1.f, 1e-6f);
        EXPECT_FLOAT_EQ(bullet.GetDame(), expected[i].carried) << i;
        EXPECT_EQ(bullet.meshRenderer->material, expected[i].colour) << i;
        EXPECT_TRUE(bullet.isMoving);
        // The range gate taken before the attack counts: 3 + 1 = 4.
        EXPECT_FLOAT_EQ(bullet.maxDistance, 4.f);
        EXPECT_FLOAT_EQ(bullet.speed, 10.f);
    }
}

}  // namespace
