#include <gtest/gtest.h>

#include "app/run/RunOptions.h"
#include "app/run/Session.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/level/GameManager.h"
#include "game/popups/PopUpSetting.h"
#include "game/screens/UIManager.h"

namespace app {
namespace {

// The game from its first scene, headless, on a fresh save.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        engine::Log::SetConsoleEnabled(false);
        options.autoplay = true;  // a fresh store in memory
    }
    ~SessionTest() override { engine::Log::SetConsoleEnabled(true); }

    void Seconds(double seconds) { session.World().RunFor(seconds); }
    static UIManager* Screen() { return engine::Object::FindFirstObjectOfType<UIManager>(); }
    static bool SettingsOpen() {
        const UIManager* screen = Screen();
        return screen && screen->popUpSetting &&
               screen->popUpSetting->GetGameObject().ActiveInHierarchy();
    }

    RunOptions options;
    Session session{options};
};

TEST_F(SessionTest, TheBackKeyPausesARunIntoTheSettingsAndQuitsFromTheHomeScreen) {
    Seconds(9.0);
    ASSERT_NE(Screen(), nullptr) << "the home screen is up";
    // On the home screen the key ends the run.
    EXPECT_FALSE(session.Back());
    Screen()->tapToStartButton->onClick.Invoke();
    Seconds(0.5);
    ASSERT_TRUE(engine::Object::FindFirstObjectOfType<GameManager>()->IsPlaying);
    // During a level it opens the settings, which pause the game.
    EXPECT_TRUE(session.Back());
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // Pressed again it closes them, as their close button would, and the level goes on.
    Seconds(1.0);
    EXPECT_TRUE(session.Back());
    Seconds(0.5);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(engine::Object::FindFirstObjectOfType<GameManager>()->IsPlaying);
}

}  // namespace
}  // namespace app
