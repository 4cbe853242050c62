/*
 * Checks how the capacity bar turns a stored capacity into icons and a fill, and how filling it
 * adds bullets during a run. Each test stores a capacity, builds a bar with its two icon rows and
 * lets one frame pass. It then drives the bar directly or through Observer topics, and reads back
 * active icons, fill and recorded CapacityInGame messages. Whole bullets show as icons, the
 * fraction as fill.
 */
#include "game/upgrades/CapacityBar.h"

#include <gtest/gtest.h>

#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

class CapacityBarTest : public UpgradesTest {
protected:
    CapacityBar& MakeCapacityBar(float storedCapacity) {
        // Stored before the bar is made, because the bar takes its starting capacity from here.
        Prefs::SAVECAPACITY(storedCapacity);
        CapacityBar& bar = MakeBar<CapacityBar>();
        Transform* parent = bar.bar.Get();
        bar.bulletStart5 = &GameObject::Create("BulletStart5", parent);
        bar.bulletStart10 = &GameObject::Create("BulletStart10", parent);
        // Four start icons and five end icons cover a whole row: 9 needs 4 and 5, the most that
        // any case asks for.
        for (int i = 0; i < 4; ++i) {
            bar.listBulletStart.emplace_back(&GameObject::Create("Start", parent));
        }
        for (int i = 0; i < 5; ++i) {
            bar.listBulletEnd.emplace_back(&GameObject::Create("End", parent));
        }
        // The icons have to be in place before this frame, in which the bar first shows its
        // capacity.
        Frame();
        return bar;
    }

    static int Shown(const std::vector<Ref<GameObject>>& icons) {
        int shown = 0;
        for (const Ref<GameObject>& icon : icons) {
            shown += icon->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    // Set before the bar is filled: the flag decides whether a full bar adds a bullet or only
    // wraps its fill.
    static void Play(bool playing) { GameManager::Instance().IsPlaying = playing; }
};

TEST_F(CapacityBarTest, ShowsTheStoredCapacity) {
    struct Case {
        float capacity;
        bool baseGraphic;
        int startIcons;
        int endIcons;
        float fill;
    };
    // Past the base, start icons count the whole bullets above the last multiple of five, and end
    // icons show one more. So 7.5 gives 2 and 3 with the fill at 0.5, and 13 gives 3 and 4 with an
    // empty fill.
    const Case cases[] = {
        // The base capacity leaves the start icons as the scene made them: all 4 here.
        {5.f, true, 4, 1, 0.f},      {5.4f, false, 0, 1, 0.4f}, {7.5f, false, 2, 3, 0.5f},
        {9.25f, false, 4, 5, 0.25f}, {10.f, false, 0, 1, 0.f},  {13.f, false, 3, 4, 0.f},
    };
    for (const Case& c : cases) {
        CapacityBar& bar = MakeCapacityBar(c.capacity);
        EXPECT_EQ(bar.bulletStart5->ActiveSelf(), c.baseGraphic) << c.capacity;
        EXPECT_EQ(bar.bulletStart10->ActiveSelf(), !c.baseGraphic) << c.capacity;
        EXPECT_EQ(Shown(bar.listBulletStart), c.startIcons) << c.capacity;
        EXPECT_EQ(Shown(bar.listBulletEnd), c.endIcons) << c.capacity;
        EXPECT_NEAR(Fill(bar), c.fill, 1e-5f) << c.capacity;
        Object::Destroy(bar.GetGameObject());
        Frame();
    }
}

TEST_F(CapacityBarTest, AFullBarDuringARunAddsABulletForTheRun) {
    CapacityBar& bar = MakeCapacityBar(6.f);
    TopicRecorder inGame(ObserverKey::CapacityInGame);
    Play(true);

    // The stored 6 starts with an empty fill, so 0.9 is not enough. The next 0.3 makes 1.2: one
    // bullet, announced as 7, and 0.2 left in the bar.
    bar.IncreaseProcessBar(0.9f);
    EXPECT_EQ(inGame.Count(), 0);
    bar.IncreaseProcessBar(0.3f);

    EXPECT_EQ(inGame.Ints(), std::vector<int>{7});
    EXPECT_EQ(Shown(bar.listBulletStart), 2);
    EXPECT_EQ(Shown(bar.listBulletEnd), 3);
    EXPECT_NEAR(Fill(bar), 0.2f, 1e-5f);
    // The stored capacity is the revolver's; the run's bullets are not saved.
    EXPECT_EQ(Prefs::SAVECAPACITY(), 6.f);
}

TEST_F(CapacityBarTest, ABulletThatCompletesARowStartsTheIconsAgain) {
    CapacityBar& bar = MakeCapacityBar(9.f);
    TopicRecorder inGame(ObserverKey::CapacityInGame);
    Play(true);

    // The tenth bullet ends the row begun at 5, so the icons go from 4 and 5 back to 0 and 1.
    bar.IncreaseProcessBar(1.f);

    EXPECT_EQ(inGame.Ints(), std::vector<int>{10});
    EXPECT_TRUE(bar.bulletStart10->ActiveSelf());
    EXPECT_EQ(Shown(bar.listBulletStart), 0);
    EXPECT_EQ(Shown(bar.listBulletEnd), 1);
}

TEST_F(CapacityBarTest, AFullBarOutsideARunOnlyWrapsTheFill) {
    CapacityBar& bar = MakeCapacityBar(7.5f);
    TopicRecorder inGame(ObserverKey::CapacityInGame);
    Play(false);

    // 0.5 from the stored 7.5 plus 0.75 makes 1.25, which wraps to 0.25 while the icons stay at
    // those of 7.
    bar.IncreaseProcessBar(0.75f);

    EXPECT_EQ(inGame.Count(), 0);
    EXPECT_EQ(Shown(bar.listBulletStart), 2);
    EXPECT_EQ(Shown(bar.listBulletEnd), 3);
    EXPECT_NEAR(Fill(bar), 0.25f, 1e-5f);
}

// A Capacity level bought on the home screen refreshes the fill only; the run still counts from
// the capacity the bar started with.
TEST_F(CapacityBarTest, ABoughtCapacityRefreshesOnlyTheFill) {
    CapacityBar& bar = MakeCapacityBar(5.f + 2.f / 3.f);
    TopicRecorder inGame(ObserverKey::CapacityInGame);

    Prefs::SAVECAPACITY(6.f);
    Observer::Instance().Notify(ObserverKey::Capacity);

    EXPECT_EQ(Fill(bar), 0.f);
    EXPECT_TRUE(bar.bulletStart10->ActiveSelf());
    EXPECT_EQ(Shown(bar.listBulletStart), 0);
    EXPECT_EQ(Shown(bar.listBulletEnd), 1);

    Play(true);
    // The bar still counts from 5, so one full bar announces 6; counting from the newly stored 6
    // would announce 7.
    bar.IncreaseProcessBar(1.f);
    EXPECT_EQ(inGame.Ints(), std::vector<int>{6});
}

TEST_F(CapacityBarTest, ACheckPointSetsTheStartIconsOnly) {
    CapacityBar& bar = MakeCapacityBar(6.f);

    // The end icons keep the 2 they got from the stored 6, although 3 start icons would normally
    // go with 4.
    Observer::Instance().Notify(ObserverKey::CheckPoint, 3);
    EXPECT_EQ(Shown(bar.listBulletStart), 3);
    EXPECT_EQ(Shown(bar.listBulletEnd), 2);

    // Without a count there is nothing to show, so the icons stay at 3 and a warning is logged.
    Observer::Instance().Notify(ObserverKey::CheckPoint);
    EXPECT_EQ(Shown(bar.listBulletStart), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a capacity count"));
}

TEST_F(CapacityBarTest, ARowTooShortShowsWhatItHasAndIsReported) {
    CapacityBar& bar = MakeCapacityBar(8.f);
    bar.listBulletStart.resize(2);

    bar.SetBulletDisplay(3);

    EXPECT_EQ(Shown(bar.listBulletStart), 2);
    EXPECT_EQ(Shown(bar.listBulletEnd), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 start icons asked for, but the row has 2"));
}

}  // namespace
