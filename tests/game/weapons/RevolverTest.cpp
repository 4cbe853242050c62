/*
 * Tests the revolver's cylinder on its own: loading by capacity, the order and damage of a shot,
 * recoil and turning, damage gates, and what each cartridge displays. A cylinder has five
 * chambers, and each can load a chain of two children. The tests call Build, which saves a
 * capacity and fills the cylinder, and then usually run the world until the loading slides are
 * over. Shots, upgrades and notifications follow, checked at chosen times because recoil, turning
 * and display changes are spread over several frames.
 */
#include "game/weapons/Revolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <tuple>
#include <vector>

#include "engine/io/LogCapture.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/weapons/BulletInGun.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;
using namespace weapons_test;

namespace {

using Levels = std::array<int, Revolver::chamberCount>;

class RevolverTest : public ::testing::Test {
protected:
    RevolverTest() {
        game.listGunData = {GunRecord(2.f, 3.f, 10.f)};
        game.listBulletMaterial = {red, green, blue};
        revolver.bulletInGunPrefab = cartridge.get();
    }

    // The capacity is saved first because Init reads it to decide how many children to load. It
    // may be called again on the same revolver, which replaces the chambers.
    void Build(float savedCapacity) {
        Prefs::SAVECAPACITY(savedCapacity);
        revolver.Init(model.body);
    }
    // Past every loading slide, so that their closing damages are in.
    void Settle() { world.RunFor(1.2); }

    BulletInGun& Chamber(int index) { return *revolver.ListRevolve.at(index).Get(); }
    // The loaded child levels of every chamber.
    Levels LoadedLevels() {
        Levels levels{};
        for (int chamber = 0; chamber < Revolver::chamberCount; ++chamber) {
            // Follows the chain from the chamber to its child and grandchild, and stops at the
            // first one that is not loaded. Hidden children exist but are not counted.
            for (BulletInGun* child = Chamber(chamber).LoadedChild(); child;
                 child = child->LoadedChild()) {
                ++levels[chamber];
            }
        }
        return levels;
    }
    static bool Shown(const Ref<Transform>& part) { return part->GetGameObject().ActiveSelf(); }

    // Comes first because the sound manager below is built from it.
    World world;
    GameManager& game = MakeGameManager();
    KivSoundManager& sound = MakeSoundManager(world);
    MaterialPtr red = NewMaterial("Red");
    MaterialPtr green = NewMaterial("Green");
    MaterialPtr blue = NewMaterial("Blue");
    CartridgeLook look;
    std::shared_ptr<Template> cartridge = CartridgeTemplate(look);
    GunModel model = BuildGunModel("Gun", nullptr);
    Revolver& revolver = GameObject::Create("Revolver").AddComponent<Revolver>();
};

// ---- capacity ----------------------------------------------------------------------------

struct CapacityCase {
    // Five is the empty cylinder and fractions are cut off, so 12.3 means seven levels.
    float savedCapacity;
    // Levels added through AddCapacity after Build, on top of the saved ones.
    int addedInRun;
    // Every chamber gets a first level before any gets a second, so seven levels are {2, 2, 1, 1,
    // 1}.
    Levels levels;
    // One reload sound per level really loaded; dropped levels make none.
    int reloads;
    // The second barrel appears with the first loaded level, the third once some chamber has two.
    bool secondBarrel;
    bool thirdBarrel;
};

void PrintTo(const CapacityCase& c, std::ostream* out) {
    *out << "saved " << c.savedCapacity << ", then +" << c.addedInRun;
}

class RevolverCapacityTest : public RevolverTest,
                             public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(RevolverCapacityTest, LoadsLevelByLevelAndDropsWhatDoesNotFit) {
    const CapacityCase& c = GetParam();
    Build(c.savedCapacity);
    revolver.AddCapacity(c.addedInRun, 1);
    world.Step(1 / 60.);

    EXPECT_EQ(LoadedLevels(), c.levels);
    EXPECT_EQ(TimesPlayed(world, StringConst::SOUND_REVOLVER_RELOAD), c.reloads);
    EXPECT_EQ(Shown(model.body->nong2), c.secondBarrel);
    EXPECT_EQ(Shown(model.body->nong3), c.thirdBarrel);
}

// The cylinder holds at most 5 x 2 = 10 levels. A saved 5 plus 20 in the run therefore stops at
// ten levels and ten sounds, and a saved 15 has no room for one more.
INSTANTIATE_TEST_SUITE_P(SavedAndInRun, RevolverCapacityTest,
                         ::testing::Values(CapacityCase{5.7f, 0, {0, 0, 0, 0, 0}, 0, false, false},
                                           CapacityCase{6.f, 0, {1, 0, 0, 0, 0}, 1, true, false},
                                           CapacityCase{12.3f, 0, {2, 2, 1, 1, 1}, 7, true, true},
                                           CapacityCase{7.f, 3, {1, 1, 1, 1, 1}, 5, true, false},
                                           CapacityCase{5.f, 20, {2, 2, 2, 2, 2}, 10, true, true},
                                           CapacityCase{15.f, 1, {2, 2, 2, 2, 2}, 10, true, true},
                                           CapacityCase{8.f, 0, {1, 1, 1, 0, 0}, 3, true, false}));

TEST_F(RevolverTest, LoadingLaterChambersLeavesTheBarrelsAlone) {
    Build(7.f);
    Settle();
    ASSERT_EQ(model.body->nong2->LocalPosition(), nong2EndPos);

    // Chambers 2 to 4 get their first level while the second barrel is already out. Its position
    // is checked after a single step, when a slide started again would still be under way.
    revolver.AddCapacity(3, 1);
    world.Step(1 / 60.);
    EXPECT_EQ(model.body->nong2->LocalPosition(), nong2EndPos);
    EXPECT_FALSE(Shown(model.body->nong3));
}

TEST_F(RevolverTest, AChildSlidesInAndThenTakesTheStoredPower) {
    game.listGloveData = {AccessoryRecord<GloveData>(1.f, 0.f)};
    Prefs::SAVEGLOVEID(0);
    Prefs::SAVEPOWER(3.f);
    Build(6.f);
    BulletInGun& child = *Chamber(0).BulletChildren.Get();
    // Read without a step: the child is shown at the start of its slide as soon as it is loaded.
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_EQ(child.GetTransform().LocalPosition(), startAnimGunPos);

    Settle();
    EXPECT_EQ(child.GetTransform().LocalPosition(), endAnimGunPos);
    // The chamber counts the glove; the loaded child only the stored power.
    EXPECT_FLOAT_EQ(Chamber(0).GetDame(), 4.f);
    EXPECT_FLOAT_EQ(child.GetDame(), 3.f);
}

// The whole parts of the capacities are compared, not their difference. From 7.9 to 8.1 is just
// 0.2, yet it passes 8 and loads one level.
TEST_F(RevolverTest, ACapacityUpgradeAppliesOnlyWholeSteps) {
    Build(7.9f);
    ASSERT_EQ(LoadedLevels(), (Levels{1, 1, 0, 0, 0}));

    Prefs::SAVECAPACITY(8.1f);
    Observer::Instance().Notify(ObserverKey::Capacity);
    EXPECT_EQ(LoadedLevels(), (Levels{1, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(revolver.lastCapacity, 8.1f);

    Prefs::SAVECAPACITY(8.6f);
    Observer::Instance().Notify(ObserverKey::Capacity);
    // 8.6 still has the whole part 8, so nothing is loaded and the last applied capacity stays at
    // 8.1.
    EXPECT_EQ(LoadedLevels(), (Levels{1, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(revolver.lastCapacity, 8.1f);
}

TEST_F(RevolverTest, ARebuildHidesTheOldChambersAndKeepsTheTopChamber) {
    Build(6.f);
    // Keeps plain pointers to the first set of chambers, since the second Build replaces the list.
    // The old chambers are hidden, not destroyed, so they can still be read afterwards.
    std::vector<BulletInGun*> old;
    for (const Ref<BulletInGun>& chamber : revolver.ListRevolve) {
        old.push_back(chamber.Get());
    }
    // The index of the top chamber must survive the rebuild, while the current bullet must point
    // to the new chamber at that index.
    revolver.currentBulletIndex = 3;

    Build(5.f);
    ASSERT_EQ(revolver.ListRevolve.size(), 5u);
    for (int i = 0; i < Revolver::chamberCount; ++i) {
        EXPECT_FALSE(old[i]->GetGameObject().ActiveSelf());
        EXPECT_NE(&Chamber(i), old[i]);
        EXPECT_EQ(Chamber(i).GetTransform().Parent(), &revolver.GetTransform());
    }
    EXPECT_EQ(revolver.currentBullet.Get(), &Chamber(3));
    EXPECT_EQ(LoadedLevels(), (Levels{0, 0, 0, 0, 0}));
}

TEST_F(RevolverTest, WithoutACartridgeTemplateTheCylinderStaysEmptyAndHoldsFire) {
    // Without a template, Build logs an error and makes no chambers. Shooting and upgrading
    // afterwards must do nothing instead of reaching into an empty list.
    revolver.bulletInGunPrefab = nullptr;
    LogCapture log;
    Build(12.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no cartridge template"));
    int shots = 0;
    revolver.Shoot(0.5f, [&](float, float, int) { ++shots; });
    revolver.AddBullet(3, 9.f, 0);
    world.Step(1 / 60.);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(revolver.currentBullet.Get(), nullptr);
}

// ---- shooting ----------------------------------------------------------------------------

TEST_F(RevolverTest, AShotSpawnsChildrenFirstAndTheChamberCarriesTheWholeDamage) {
    // Six levels: each chamber has one child and chamber 0 a second, so its shot makes three
    // calls.
    Build(11.f);
    Settle();
    BulletInGun& chamber = Chamber(0);
    BulletInGun& first = *chamber.BulletChildren.Get();
    BulletInGun& second = *first.BulletChildren.Get();
    chamber.SetDame(5.f, false);
    first.SetDame(3.f, false);
    second.SetDame(4.f, false);

    std::vector<std::tuple<float, float, int>> calls;
    // The calls arrive inside Shoot itself, so they can be compared without stepping the world.
    revolver.Shoot(1.f, [&](float dame, float total, int childCount) {
        calls.emplace_back(dame, total, childCount);
    });
    // The total starts from the chamber's 5 and grows with each child: 5 + 3 = 8, then 8 + 4 = 12.
    // The last call is the chamber, marked by child count 0 and given the full 12.
    const std::vector<std::tuple<float, float, int>> expected = {
        {3.f, 8.f, 1}, {4.f, 12.f, 2}, {5.f, 12.f, 0}};
    EXPECT_EQ(calls, expected);
}

TEST_F(RevolverTest, TheCylinderTurnsOneChamberOnceTheShotHasRecoiled) {
    Build(5.f);
    world.Step(1 / 60.);
    // An empty callback is allowed; the cylinder still recoils and turns.
    revolver.Shoot(1.f, nullptr);
    world.RunFor(0.2);
    // At 0.2 s the recoil is still running, so the fired chamber remains the current one. By 0.3 s
    // the index has moved on, before the turn itself is finished.
    EXPECT_EQ(revolver.currentBulletIndex, 0);
    EXPECT_EQ(revolver.currentBullet.Get(), &Chamber(0));

    world.RunFor(0.1);
    EXPECT_EQ(revolver.currentBulletIndex, 1);
    EXPECT_EQ(revolver.currentBullet.Get(), &Chamber(1));

    world.RunFor(0.6);
    // One chamber is a fifth of a turn, 360 / 5 = 72 degrees, and the cylinder turns in the
    // negative direction.
    const glm::quat turned = Transform::EulerToQuaternion(glm::vec3(0.f, 0.f, -72.f));
    EXPECT_NEAR(std::abs(glm::dot(revolver.GetTransform().LocalRotation(), turned)), 1.f, 1e-5f);
}

TEST_F(RevolverTest, TheLastChamberTurnsBackToTheFirst) {
    // Set before Build, which keeps the index, so the test starts at the last chamber. The next
    // index, 5, wraps to 0.
    revolver.currentBulletIndex = 4;
    Build(5.f);
    world.Step(1 / 60.);
    revolver.Shoot(0.5f, nullptr);
    world.RunFor(0.3);
    EXPECT_EQ(revolver.currentBulletIndex, 0);
}

TEST_F(RevolverTest, AChamberRecoilsAlongItsOwnAngle) {
    revolver.currentBulletIndex = 1;
    Build(5.f);
    world.Step(1 / 60.);
    BulletInGun& chamber = Chamber(1);
    revolver.Shoot(1.f, nullptr);
    world.RunFor(0.15);

    const glm::vec3 moved = chamber.GetTransform().LocalPosition() - chamber.startLocalPos;
    // Stops the test if the chamber has hardly moved, because normalising a near-zero vector would
    // give a meaningless direction.
    ASSERT_GT(glm::length(moved), 0.005f);
    EXPECT_LE(glm::length(moved), 0.02f + 1e-6f);
    // Chamber 1 sits at -72 degrees, and its recoil runs along (sin, cos) of that angle, about
    // (-0.95, 0.31), with no movement in z.
    const float angle = glm::radians(-72.f);
    const glm::vec3 along = glm::normalize(moved);
    EXPECT_NEAR(along.x, std::sin(angle), 1e-4f);
    EXPECT_NEAR(along.y, std::cos(angle), 1e-4f);
    EXPECT_FLOAT_EQ(moved.z, 0.f);

    world.RunFor(0.5);
    // Compared exactly: the chamber must end precisely where it started, or repeated shots would
    // let it drift.
    EXPECT_EQ(chamber.GetTransform().LocalPosition(), chamber.startLocalPos);
}

TEST_F(RevolverTest, AFiredChamberLightsUpUntilItsRecoilIsBack) {
    Build(11.f);
    Settle();
    BulletInGun& chamber = Chamber(0);
    BulletInGun& first = *chamber.BulletChildren.Get();
    BulletInGun& second = *first.BulletChildren.Get();
    auto caseOf = [](BulletInGun& cartridge) { return cartridge.MeshRenderer()->material; };
    auto bulletShown = [](BulletInGun& cartridge) { return cartridge.Bullet->ActiveSelf(); };

    // The whole chain lights up and hides its bullets within the call, before any step.
    revolver.Shoot(1.f, nullptr);
    for (BulletInGun* cartridge : {&chamber, &first, &second}) {
        EXPECT_EQ(caseOf(*cartridge), look.highlight);
        EXPECT_FALSE(bulletShown(*cartridge));
    }

    // The cartridges recover one after another: the chamber's case is normal again at 0.35 s while
    // its first child is still lit. Its bullet stays hidden longer than its case stays lit.
    world.RunFor(0.35);
    EXPECT_EQ(caseOf(chamber), look.normal);
    EXPECT_EQ(caseOf(first), look.highlight);
    EXPECT_FALSE(bulletShown(chamber));

    world.RunFor(0.3);
    EXPECT_EQ(caseOf(chamber), look.normal);
    EXPECT_EQ(caseOf(first), look.normal);
    // The second child goes back to a material of its own, not to the one shared by the chamber
    // and the first child.
    EXPECT_EQ(caseOf(second), look.normal3);
    for (BulletInGun* cartridge : {&chamber, &first, &second}) {
        EXPECT_TRUE(bulletShown(*cartridge));
    }
}

TEST_F(RevolverTest, AnEarlyAttackFiresTheSameChamberAndBothShotsTurnTheCylinder) {
    Build(5.f);
    world.Step(1 / 60.);
    int shots = 0;
    revolver.Shoot(1.f, [&](float, float, int) { ++shots; });
    world.RunFor(0.1);
    // Fired 0.1 s after the first shot, before the cylinder has moved on, so it uses chamber 0
    // again. Each shot still brings its own turn, and the index ends at 2.
    revolver.Shoot(1.f, [&](float, float, int) { ++shots; });
    EXPECT_EQ(revolver.currentBulletIndex, 0);
    world.RunFor(1.0);
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(revolver.currentBulletIndex, 2);
}

// ---- bullet-damage gates -----------------------------------------------------------------

struct UpgradeCase {
    std::array<float, 5> chambers;
    // The damage of chamber 0's first child; below 0: not loaded.
    float child;
    // How many cartridges to upgrade; zero or less upgrades none.
    int number;
    // The damage the chosen cartridges are given, as a replacement and not an addition.
    float dame;
    std::array<float, 5> expectedChambers;
    float expectedChild;
};

void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << "chambers " << ::testing::PrintToString(c.chambers) << ", child " << c.child << ", "
         << c.number << " x " << c.dame;
}

class RevolverUpgradeTest : public RevolverTest,
                            public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(RevolverUpgradeTest, TheWeakestLoadedCartridgesTakeTheGateDamage) {
    const UpgradeCase& c = GetParam();
    // Capacity 6 loads just chamber 0's first child, and 5 loads none, which is what a negative
    // child damage stands for.
    Build(c.child < 0.f ? 5.f : 6.f);
    // The slides must be over before damages are set by hand, because the end of a slide writes
    // the child's damage again.
    Settle();
    for (int i = 0; i < Revolver::chamberCount; ++i) {
        Chamber(i).SetDame(c.chambers[i], false);
    }
    BulletInGun& child = *Chamber(0).BulletChildren.Get();
    if (c.child >= 0.f) {
        child.SetDame(c.child, false);
    }
    // A hidden child is never a candidate, whatever its damage.
    Chamber(1).BulletChildren->SetDame(0.5f, false);

    revolver.AddBullet(c.number, c.dame, 0);
    for (int i = 0; i < Revolver::chamberCount; ++i) {
        EXPECT_FLOAT_EQ(Chamber(i).GetDame(), c.expectedChambers[i]) << "chamber " << i;
    }
    if (c.child >= 0.f) {
        EXPECT_FLOAT_EQ(child.GetDame(), c.expectedChild);
    }
    EXPECT_FLOAT_EQ(Chamber(1).BulletChildren->GetDame(), 0.5f);
}

// In the first case the two weakest are the chambers with 3, at indices 1 and 3, and both become
// 6. In the second the child with 2 goes first, then chamber 0 as the first of the equal fours.
INSTANTIATE_TEST_SUITE_P(
    Gates, RevolverUpgradeTest,
    ::testing::Values(
        UpgradeCase{{4, 3, 4, 3, 5}, -1, 2, 6, {4, 6, 4, 6, 5}, -1},
        // Equal damages keep the candidate order: chambers first, then the children.
        UpgradeCase{{4, 4, 4, 4, 4}, 2, 2, 6, {6, 4, 4, 4, 4}, 6},
        UpgradeCase{{4, 4, 4, 4, 4}, 4, 5, 6, {6, 6, 6, 6, 6}, 4},
        UpgradeCase{{4, 3, 4, 3, 5}, -1, 0, 6, {4, 3, 4, 3, 5}, -1},
        UpgradeCase{{4, 3, 4, 3, 5}, -1, -2, 6, {4, 3, 4, 3, 5}, -1},
        // More than are loaded upgrades all of them, and a lower damage still replaces.
        UpgradeCase{{4, 3, 4, 3, 5}, 7, 9, 1, {1, 1, 1, 1, 1}, 1}));

// ---- cartridge damage and display --------------------------------------------------------

struct ChamberDameCase {
    // The saved power, the base to which the accessories are added.
    float power;
    // Index into the glove list, or -1 for none; an index past the end takes the last glove.
    int gloveId;
    int tattooId;
    int clockId;
    bool skin;
    float expected;
};

void PrintTo(const ChamberDameCase& c, std::ostream* out) {
    *out << "power " << c.power << ", glove " << c.gloveId << ", tattoo " << c.tattooId
         << ", clock " << c.clockId << (c.skin ? ", skin" : "");
}

class CartridgeDameTest : public RevolverTest,
                          public ::testing::WithParamInterface<ChamberDameCase> {
protected:
    CartridgeDameTest() {
        // The range numbers are zero, so these records affect damage alone.
        game.listGloveData = {AccessoryRecord<GloveData>(1.f, 0.f),
                              AccessoryRecord<GloveData>(4.f, 0.f)};
        game.listTattooData = {AccessoryRecord<TattoData>(0.5f, 0.f)};
        game.listClockData = {AccessoryRecord<ClockData>(2.f, 0.f)};
    }
};

TEST_P(CartridgeDameTest, StartsFromPowerAccessoriesAndSkin) {
    const ChamberDameCase& c = GetParam();
    Prefs::SAVEPOWER(c.power);
    Prefs::SAVEGLOVEID(c.gloveId);
    Prefs::SAVETATTOOID(c.tattooId);
    Prefs::SAVECLOCKID(c.clockId);
    Prefs::SET_SKIN_(0, c.skin ? 1 : 0);
    Build(5.f);
    world.Step(1 / 60.);
    EXPECT_FLOAT_EQ(Chamber(0).GetDame(), c.expected);
    EXPECT_FLOAT_EQ(Chamber(4).GetDame(), c.expected);
}

// Damage is power plus the first number of each worn record, times 1.3 with the skin. The first
// case is (3 + 1 + 2) x 1.3 = 7.8 and the last (2 + 4 + 0.5 + 2) x 1.3 = 11.05. The gun record's
// own first number, 2, is not part of it.
INSTANTIATE_TEST_SUITE_P(Accessories, CartridgeDameTest,
                         ::testing::Values(ChamberDameCase{3.f, 0, -1, 0, true, 7.8f},
                                           ChamberDameCase{3.f, -1, -1, -1, false, 3.f},
                                           ChamberDameCase{3.f, -1, 0, -1, false, 3.5f},
                                           // Past the end of its list: the last glove.
                                           ChamberDameCase{3.f, 5, -1, -1, false, 7.f},
                                           ChamberDameCase{2.f, 1, 0, 0, true, 11.05f}));

TEST_F(RevolverTest, DamageShowsAtOnceOrThroughTheSecondBullet) {
    Build(5.f);
    Settle();
    BulletInGun& chamber = Chamber(0);
    // With false, text and colour change at once. The colour goes by the whole part of the damage,
    // so 2.5 takes the second material, green.
    chamber.SetDame(2.5f, false);
    EXPECT_EQ(chamber.dameText->text, "2.5");
    EXPECT_EQ(chamber.BulletMesh->material, green);
    EXPECT_EQ(chamber.ReserverdBulletMesh->material, green);

    // With true, the damage and the colour change at once, but the new number arrives on the
    // second bullet. The main text keeps the old 2.5 until that bullet has slid in, then takes the
    // 3 while the second bullet is hidden.
    chamber.SetDame(3.f, true);
    EXPECT_FLOAT_EQ(chamber.GetDame(), 3.f);
    EXPECT_EQ(chamber.BulletMesh->material, blue);
    EXPECT_EQ(chamber.reserverdBulletDameText->text, "3");
    EXPECT_TRUE(chamber.ReserverdBullet->ActiveSelf());
    EXPECT_EQ(chamber.ReserverdBullet->GetTransform().LocalPosition(), startAnimBulletPos);
    world.RunFor(0.5);
    EXPECT_EQ(chamber.dameText->text, "2.5");

    // Brings the time to 1.1 s, when the slide is over.
    world.RunFor(0.6);
    EXPECT_EQ(chamber.dameText->text, "3");
    EXPECT_FALSE(chamber.ReserverdBullet->ActiveSelf());
    EXPECT_EQ(chamber.ReserverdBullet->GetTransform().LocalPosition(), endAnimBulletPos);
}

TEST_F(RevolverTest, APowerUpgradeRewritesEveryStartedCartridgeAtOnce) {
    Build(6.f);
    Settle();
    Prefs::SAVEPOWER(4.f);
    // The cartridges read the saved power on this notification. No slide is involved, so text and
    // damage are checked without a step, on chambers and on the loaded child alike.
    Observer::Instance().Notify(ObserverKey::Power);
    EXPECT_EQ(Chamber(3).dameText->text, "4");
    EXPECT_FLOAT_EQ(Chamber(3).GetDame(), 4.f);
    EXPECT_EQ(Chamber(0).BulletChildren->dameText->text, "4");
    // The colours repeat after the last one: damage 4 takes the first again.
    EXPECT_EQ(Chamber(3).BulletMesh->material, red);
}

}  // namespace
