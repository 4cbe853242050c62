/*
 * Checks that the settings panel shows the stored choices, that a tap on a switch takes effect and
 * is stored at once, and that closing resumes the game. The fixture builds an inactive panel with
 * three switches, and Open pauses the game, switches the panel on and runs a frame. Choices pass
 * between panels through the world's preference store, so tests write there before opening and
 * destroy a panel before building the next. Fullscreen is the exception: its state is read and
 * written through callbacks that the test hands to Device.
 */
#include "game/popups/PopUpSetting.h"

#include <vector>

#include "engine/io/Device.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/level/GameManager.h"
#include "tests/game/popups/PopupTestScene.h"

using namespace engine;

namespace {

class PopUpSettingTest : public PopupTestScene {
protected:
    // The fullscreen button is left unset, so the tests that use this panel as it is also cover a
    // panel without that switch.
    PopUpSetting& MakePanel() {
        RectTransform& rect = MakePanelRect("PopUpSetting");
        GameObject& object = rect.GetGameObject();
        World::BuildScope scope(world);
        PopUpSetting& panel = object.AddComponent<PopUpSetting>();
        panel.musicButton = MakeButton("MusicButton", {300, 1000}, &rect);
        panel.sfxButton = MakeButton("SfxButton", {540, 1000}, &rect);
        panel.vibratorButton = MakeButton("VibratorButton", {780, 1000}, &rect);
        panel.musicImage = MakeImage("MusicImage", &panel.musicButton->GetTransform());
        panel.sfxImage = MakeImage("SfxImage", &panel.sfxButton->GetTransform());
        panel.vibratorImage = MakeImage("VibratorImage", &panel.vibratorButton->GetTransform());
        panel.onSprite = on;
        panel.offSprite = off;
        panel.closeButton = MakeButton("CloseButton", {540, 400}, &rect);
        object.SetActive(false);
        return panel;
    }

    // The settings button pauses the game and opens the panel.
    PopUpSetting& Open() {
        GameManager::Instance().Pause();
        PopUpSetting& panel = MakePanel();
        panel.GetGameObject().SetActive(true);
        Frame();
        return panel;
    }

    // Compares sprite pointers, so the panel must hold the very objects kept in this fixture. The
    // first check reports a picture that is neither of the two, which would otherwise pass for
    // "off".
    bool ShowsOn(const Ref<Image>& image) const {
        EXPECT_TRUE(image->sprite == on || image->sprite == off);
        return image->sprite == on;
    }

    std::shared_ptr<Sprite> on = MakeSprite("On");
    std::shared_ptr<Sprite> off = MakeSprite("Off");
};

// The values are as stored, and 1 does not mean the same in each field: for music and effects it
// means muted, for vibration it means active.
struct StoredCase {
    int muteMusic;
    int muteSfx;
    int vibration;
};

// The row {1, 0, 1} must give music off, effects on and vibration on. The mixed rows would expose
// a switch that reads another switch's key.
TEST_F(PopUpSettingTest, StartShowsTheStoredChoices) {
    const StoredCase cases[] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}};
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.muteMusic << c.muteSfx << c.vibration);
        // Stored before Open, because the panel has to pick the choices up while it is being
        // opened.
        world.Prefs().SetInt(StringConst::SAVE_MUTE_MUSIC, c.muteMusic);
        world.Prefs().SetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, c.muteSfx);
        world.Prefs().SetInt(StringConst::SAVE_USE_VIBRATOR, c.vibration);
        PopUpSetting& panel = Open();
        EXPECT_EQ(panel.isMuteMusic, c.muteMusic == 1);
        EXPECT_EQ(panel.isMuteSFX, c.muteSfx == 1);
        EXPECT_EQ(panel.isActiveVibration, c.vibration == 1);
        EXPECT_EQ(ShowsOn(panel.musicImage), c.muteMusic == 0);
        EXPECT_EQ(ShowsOn(panel.sfxImage), c.muteSfx == 0);
        EXPECT_EQ(ShowsOn(panel.vibratorImage), c.vibration == 1);
        // Removes this row's panel, so that the next row opens a new one that reads the store
        // afresh.
        Object::DestroyImmediate(panel.GetGameObject());
    }
}

// Describes one switch through member pointers, so that a single test body can drive all three.
// The button and image are looked up on whichever panel is open at the time.
struct ToggleCase {
    const char* name;
    Ref<Button> PopUpSetting::*button;
    Ref<Image> PopUpSetting::*image;
    // Held by reference, so it must name a string that outlives the test cases.
    const std::string& key;
    // A first tap turns the picture on (vibration) rather than off (muting).
    bool firstTapShowsOn;
    // The source the toggle mutes, if any.
    AudioSource* (KivSoundManager::*source)() const;
};

void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class PopUpSettingToggleTest : public PopUpSettingTest,
                               public testing::WithParamInterface<ToggleCase> {};

// Starts with nothing stored by the test, and the first tap must store 1, the second 0. The
// picture follows from changed == firstTapShowsOn: for music the first tap gives true == false, so
// it shows off, and for vibration true == true, so it shows on.
TEST_P(PopUpSettingToggleTest, EachTapTakesEffectAndIsStoredAtOnceAndSurvivesAReload) {
    const ToggleCase& c = GetParam();
    PopUpSetting& panel = Open();
    for (int taps = 1; taps <= 2; ++taps) {
        SCOPED_TRACE(testing::Message() << taps << " taps");
        Tap(*(panel.*c.button));
        const bool changed = taps % 2 == 1;
        // The default of -1 tells a key that was never written from one stored as 0.
        EXPECT_EQ(world.Prefs().GetInt(c.key, -1), changed ? 1 : 0);
        EXPECT_EQ(ShowsOn(panel.*c.image), changed == c.firstTapShowsOn);
        // Vibration has no audio source, and calling through a null member pointer would be
        // undefined.
        if (c.source) {
            EXPECT_EQ((Sound().*c.source)()->mute, changed);
        }
    }
    EXPECT_EQ(SoundsPlayed(StringConst::SOUND_CLICK), 0) << "toggles are silent";

    // The third tap leaves the switch in its changed state before the reload. A new panel that
    // ignored the store would show the unchanged picture and fail the check below.
    Tap(*(panel.*c.button));
    Object::DestroyImmediate(panel.GetGameObject());
    PopUpSetting& reloaded = Open();
    EXPECT_EQ(ShowsOn(reloaded.*c.image), c.firstTapShowsOn);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, PopUpSettingToggleTest,
    testing::Values(ToggleCase{"Music", &PopUpSetting::musicButton, &PopUpSetting::musicImage,
                               StringConst::SAVE_MUTE_MUSIC, false,
                               &KivSoundManager::defaultAudioSourceMusic},
                    ToggleCase{"SoundEffects", &PopUpSetting::sfxButton, &PopUpSetting::sfxImage,
                               StringConst::SAVE_MUTE_SOUND_EFFECT, false,
                               &KivSoundManager::defaultAudioSourceFx},
                    ToggleCase{"Vibration", &PopUpSetting::vibratorButton,
                               &PopUpSetting::vibratorImage, StringConst::SAVE_USE_VIBRATOR, true,
                               nullptr}),
    [](const testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// Open paused the game, so a timeScale of 1 shows that closing resumed it. Unlike the switches,
// this button does make the click sound.
TEST_F(PopUpSettingTest, CloseButtonClicksResumesTheGameAndHidesThePanel) {
    PopUpSetting& panel = Open();
    Tap(*panel.closeButton);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(SoundsPlayed(StringConst::SOUND_CLICK), 1);
}

// The browser keeps the fullscreen choice itself; the panel shows it and hands each tap on.
TEST_F(PopUpSettingTest, FullscreenSwitchShowsAndHandsOnThePlatformsChoice) {
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(testing::Message() << "stored " << stored);
        // Plays the platform's part: the panel reads this value through the first callback and
        // changes it through the second. Starting from true, two taps hand on false and then true,
        // which is {!stored, stored}, and the picture ends where it began.
        bool wanted = stored;
        std::vector<bool> handedOn;
        Device::SetFullscreenChoice(Device::FullscreenChoice{[&] { return wanted; },
                                                             [&](bool on) {
                                                                 wanted = on;
                                                                 handedOn.push_back(on);
                                                             }});
        // Repeats the steps of Open by hand, because the fullscreen button and image must be
        // attached before the panel is switched on.
        GameManager::Instance().Pause();
        PopUpSetting& panel = MakePanel();
        panel.fullscreenButton = MakeButton("FullscreenButton", {540, 1200}, &panel.GetTransform());
        panel.fullscreenImage =
            MakeImage("FullscreenImage", &panel.fullscreenButton->GetTransform());
        panel.GetGameObject().SetActive(true);
        Frame();
        EXPECT_EQ(ShowsOn(panel.fullscreenImage), stored);
        Tap(*panel.fullscreenButton);
        Tap(*panel.fullscreenButton);
        EXPECT_EQ(handedOn, (std::vector<bool>{!stored, stored}));
        EXPECT_EQ(ShowsOn(panel.fullscreenImage), stored);
        // The callbacks hold references to locals of this pass, so they must be taken out before
        // the pass ends. It also keeps the choice from reaching later tests.
        Device::SetFullscreenChoice(std::nullopt);
        Object::DestroyImmediate(panel.GetGameObject());
    }
}

}  // namespace
