/*
 * Checks how the upgrade bar turns bought levels into fill and a full bar into the next gun. A
 * test adds guns where it needs them, then builds a bar with its icons and label and steps one
 * frame so that the start step reads the state in Prefs. After that the bar is driven through the
 * Observer, by Upgrade notifications and by writes of the gun id, and the result is read from
 * Prefs and the widgets.
 */
#include "game/upgrades/UpgradeBar.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

class UpgradeBarTest : public UpgradesTest {
protected:
    UpgradeBar& MakeUpgradeBar() {
        UpgradeBar& bar = MakeBar<UpgradeBar>();
        for (Ref<Image>* icon : {&bar.currentGun, &bar.nextGun}) {
            *icon =
                &GameObject::CreateWith<RectTransform>("Icon", bar.bar.Get()).AddComponent<Image>();
        }
        bar.newGunText =
            &GameObject::CreateWith<RectTransform>("Label", bar.bar.Get()).AddComponent<Text>();
        // The icons and the label have to be wired before this frame, because the bar's start step
        // runs in it.
        Frame();
        return bar;
    }

    static void BuyLevels(int count) {
        for (int i = 0; i < count; ++i) {
            // Only the topic is published: no money is paid and no per-kind count in Prefs is
            // written here.
            Observer::Instance().Notify(ObserverKey::Upgrade);
        }
    }
};

TEST_F(UpgradeBarTest, StartsFromTheLevelsAlreadyBought) {
    struct Case {
        int power, capacity, fireRate, income, buyable;
        float fill;
    };
    // The fill is the sum of the four counts over four times the buyable levels. In the second row
    // 1 + 2 + 0 + 3 = 6 of 12 gives 0.5, and in the last row 1 of 20 gives 0.05.
    const Case cases[] = {
        {0, 0, 0, 0, 3, 0.f},
        {1, 2, 0, 3, 3, 0.5f},
        {3, 3, 3, 2, 3, 11.f / 12.f},
        {1, 0, 0, 0, 5, 0.05f},
    };
    AddGuns(3);
    for (const Case& c : cases) {
        Prefs::SAVEPOWERPROCESS(c.power);
        Prefs::SAVECAPACITYPROCESS(c.capacity);
        Prefs::SAVEFIRERATEPROCESS(c.fireRate);
        Prefs::SAVEINCOMEPROCESS(c.income);
        Prefs::SAVEUPGRADEPROCESS(c.buyable);
        UpgradeBar& bar = MakeUpgradeBar();
        EXPECT_NEAR(Fill(bar), c.fill, 1e-5f) << c.power << c.capacity << c.fireRate << c.income;
        Object::Destroy(bar.GetGameObject());
        Frame();
    }
}

// Twelve steps of 1/12 sum to just below 1 in single precision; the twelfth still counts.
TEST_F(UpgradeBarTest, TheTwelfthLevelUnlocksAndSelectsTheNextGun) {
    AddGuns(3);
    UpgradeBar& bar = MakeUpgradeBar();
    TopicRecorder gunChanges(ObserverKey::UpgradeGun);

    BuyLevels(11);
    EXPECT_EQ(Prefs::SAVEGUNID(), 0);
    EXPECT_NEAR(Fill(bar), 11.f / 12.f, 1e-5f);

    BuyLevels(1);
    EXPECT_EQ(Prefs::SAVEGUNID(), 1);
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(1), 1);
    EXPECT_EQ(Prefs::SAVEUPGRADEPROCESS(), 4);
    EXPECT_EQ(gunChanges.Ints(), std::vector<int>{1});
    // Nothing carries over to the new gun.
    EXPECT_EQ(Fill(bar), 0.f);
    EXPECT_EQ(bar.currentGun->sprite, GunIcon(1));
    EXPECT_EQ(bar.nextGun->sprite, GunIcon(2));

    // The new gun takes 4 levels of each kind, so 16 to fill.
    BuyLevels(15);
    EXPECT_EQ(Prefs::SAVEGUNID(), 1);
    BuyLevels(1);
    EXPECT_EQ(Prefs::SAVEGUNID(), 2);
}

TEST_F(UpgradeBarTest, IconsShowTheCurrentAndNextGunUntilTheLastOne) {
    struct Case {
        int gunId;
        int current, next;
        const char* label;
    };
    // The last gun has no successor, so both icons show it and the label is blank. Id 7 lies past
    // the three guns and is shown as the last one.
    const Case cases[] = {
        {0, 0, 1, "NEW\nGUN"},
        {1, 1, 2, "NEW\nGUN"},
        {2, 2, 2, ""},
        {7, 2, 2, ""},
    };
    AddGuns(3);
    UpgradeBar& bar = MakeUpgradeBar();
    for (const Case& c : cases) {
        Prefs::SAVEGUNID(c.gunId);  // "Upgrade.Gun" rebuilds the bar
        EXPECT_EQ(bar.currentGun->sprite, GunIcon(c.current)) << c.gunId;
        EXPECT_EQ(bar.nextGun->sprite, GunIcon(c.next)) << c.gunId;
        EXPECT_EQ(bar.newGunText->text, c.label) << c.gunId;
    }
}

TEST_F(UpgradeBarTest, FillingTheBarOnTheLastGunGoesPastTheCatalogue) {
    AddGuns(2);
    Prefs::SAVEGUNID(1);
    UpgradeBar& bar = MakeUpgradeBar();

    // Four kinds times the levels per kind is exactly one full bar. The count is read once, before
    // the purchases, because filling the bar changes it.
    BuyLevels(4 * Prefs::SAVEUPGRADEPROCESS());

    // With two guns the ids end at 1, yet the saved id and the ownership still move on to 2 while
    // the icons stay on gun 1.
    EXPECT_EQ(Prefs::SAVEGUNID(), 2);
    EXPECT_EQ(Prefs::GET_WEAPON_OWNED(2), 1);
    EXPECT_EQ(bar.currentGun->sprite, GunIcon(1));
    EXPECT_EQ(bar.nextGun->sprite, GunIcon(1));
    EXPECT_EQ(bar.newGunText->text, "");
}

TEST_F(UpgradeBarTest, AnEmptyCatalogueIsReportedAndLeavesTheIcons) {
    UpgradeBar& bar = MakeUpgradeBar();
    EXPECT_EQ(bar.currentGun->sprite, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gun list is empty"));
}

}  // namespace
