/*
 * Exercises the behaviour popups inherit from BasePanel: filling the canvas on start, the opening
 * scale animation, and the close button with its click sound, resume and hide. MakePanel wires an
 * inactive panel, and activating it is what sets the opening off. The time scale is global, so the
 * tests that change it check that the animation and the close button work while the game is
 * paused.
 */
#include "game/panels/BasePanel.h"

#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "game/level/GameManager.h"
#include "tests/game/screens/ScreensTestScene.h"

using namespace engine;

namespace {

class PopUpTest : public BasePanel {};

class PopUpWithOwnClose : public BasePanel {
public:
    // Replaces the base close without calling it, so a tap leaves the panel open and makes no
    // click sound.
    void OnCloseButtonClick() override { ++ownCloses; }
    int ownCloses = 0;
};

class BasePanelTest : public ScreensTestScene {
protected:
    // A panel stretched over the canvas with a content box and a close button; inactive, as
    // popups wait in the scene.
    template <class Panel = PopUpTest>
    Panel& MakePanel() {
        RectTransform& rect = MakeRect("PopUp", &canvas.GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        // Uneven, non-zero offsets, so that the reset to zero on start can be seen.
        rect.SetOffsetMin({20, 30});
        rect.SetOffsetMax({-40, -50});
        GameObject& object = rect.GetGameObject();
        // The scope lasts until the return, so the fields are wired and the object is inactive
        // before it ends.
        World::BuildScope scope(world);
        Panel& panel = object.AddComponent<Panel>();
        panel.main = MakeRect("Main", &rect);
        panel.closeButton = MakeButton("Close", {900, 1700}, &rect);
        object.SetActive(false);
        return panel;
    }
    static float Scale(const BasePanel& panel) { return panel.main->LocalScale().x; }
};

TEST_F(BasePanelTest, StartingFillsTheAnchorsRectangle) {
    PopUpTest& panel = MakePanel();
    panel.GetGameObject().SetActive(true);
    Frame();
    const RectTransform& rect = *RectTransform::Of(panel.GetGameObject());
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(0.f));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(0.f));
}

TEST_F(BasePanelTest, OpeningPopsFromFourFifthsOnUnscaledTimeEveryTime) {
    PopUpTest& panel = MakePanel();
    GameManager::Instance().Pause();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "reopening");
        panel.GetGameObject().SetActive(true);
        EXPECT_FLOAT_EQ(Scale(panel), 0.8f);
        world.RunFor(0.3);
        EXPECT_GT(Scale(panel), 0.8f) << "runs while the game is paused";
        EXPECT_LT(Scale(panel), 1.f);
        // 0.45 s in total, just past the 0.4 s the animation takes.
        world.RunFor(0.15);
        EXPECT_FLOAT_EQ(Scale(panel), 1.f);
        panel.GetGameObject().SetActive(false);
    }
    // Switching the object off directly does not resume the game; the close button does.
    EXPECT_EQ(Time::timeScale, 0.f);
}

TEST_F(BasePanelTest, ReopeningMidwayStartsAgainFromTheSmallScale) {
    PopUpTest& panel = MakePanel();
    panel.tweenType = Ease::Linear;
    panel.GetGameObject().SetActive(true);
    world.RunFor(0.2);
    panel.GetGameObject().SetActive(false);
    panel.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Scale(panel), 0.8f);
    world.RunFor(0.25);
    // Linear from 0.8 gives 0.8 + 0.2 * 0.625 = 0.925. An animation carried over from the first
    // opening would be finished after 0.45 s and read 1.
    EXPECT_NEAR(Scale(panel), 0.8f + 0.2f * 0.25f / 0.4f, 0.02f);
}

TEST_F(BasePanelTest, ThePanelWithoutContentOpensAsItIs) {
    PopUpTest& panel = MakePanel();
    // Kept before main is cleared, since the content can no longer be reached through the panel
    // afterwards.
    Transform& content = *panel.main;
    panel.main = nullptr;
    panel.GetGameObject().SetActive(true);
    world.RunFor(0.5);
    EXPECT_EQ(content.LocalScale(), glm::vec3(1.f));
}

TEST_F(BasePanelTest, TheCloseButtonClicksResumesAndHidesWhateverTheTimeScale) {
    for (float timeScale : {0.f, 1.f}) {
        SCOPED_TRACE(timeScale);
        PopUpTest& panel = MakePanel();
        panel.GetGameObject().SetActive(true);
        Frame();
        // Counted afresh in each pass, because the second one starts with the first click already
        // recorded.
        const int clicks = ClickSounds();
        Time::timeScale = timeScale;

        Tap(*panel.closeButton);
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
        EXPECT_EQ(ClickSounds(), clicks + 1);
    }
}

TEST_F(BasePanelTest, TheCloseButtonRunsASubclassOwnClose) {
    auto& panel = MakePanel<PopUpWithOwnClose>();
    panel.GetGameObject().SetActive(true);
    Frame();
    Tap(*panel.closeButton);
    EXPECT_EQ(panel.ownCloses, 1);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(BasePanelTest, HidingAPopupThatWasNeverRegisteredOnlyWarns) {
    PopUpTest& panel = MakePanel();
    panel.GetGameObject().SetActive(true);
    panel.HidePanel();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Panel PopUpTest is not registered"));
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
}

}  // namespace
