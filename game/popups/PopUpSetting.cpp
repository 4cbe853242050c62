/*
 * Toggles music, sound effects, vibration and fullscreen from four buttons. Start reads the
 * current choices once into the flags and draws the icons; after that a click flips its flag,
 * passes the new value on and redraws its icon, so a change made elsewhere does not show on a
 * panel that has already started.
 */
#include "game/popups/PopUpSetting.h"

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

// Only a stored 1 counts as set. A missing key reads as 0, so by default music and effects show as
// on and vibration as off.
bool StoredFlag(const std::string& key) {
    return World::Current().Prefs().GetInt(key, 0) == 1;
}

}  // namespace

void PopUpSetting::Start() {
    BasePanel::Start();
    isMuteMusic = StoredFlag(StringConst::SAVE_MUTE_MUSIC);
    isMuteSFX = StoredFlag(StringConst::SAVE_MUTE_SOUND_EFFECT);
    isActiveVibration = StoredFlag(StringConst::SAVE_USE_VIBRATOR);
    // The stored flag means muted while the icon shows on, hence the negation here and for the
    // effects.
    ShowState(musicImage.Get(), !isMuteMusic);
    ShowState(sfxImage.Get(), !isMuteSFX);
    ShowState(vibratorImage.Get(), isActiveVibration);
    if (Button* button = musicButton.Get()) {
        button->onClick.AddListener([this] { OnMusicButtonClick(); });
    }
    if (Button* button = sfxButton.Get()) {
        button->onClick.AddListener([this] { OnSfxButtonClick(); });
    }
    if (Button* button = vibratorButton.Get()) {
        button->onClick.AddListener([this] { OnVibrationButtonClick(); });
    }
    isFullscreen = Device::FullscreenWanted();
    ShowState(fullscreenImage.Get(), isFullscreen);
    if (Button* button = fullscreenButton.Get()) {
        button->onClick.AddListener([this] { OnFullscreenButtonClick(); });
    }
}

void PopUpSetting::OnMusicButtonClick() {
    isMuteMusic = !isMuteMusic;
    KivSoundManager::Instance().SetMusicMute(isMuteMusic);
    ShowState(musicImage.Get(), !isMuteMusic);
}

void PopUpSetting::OnSfxButtonClick() {
    isMuteSFX = !isMuteSFX;
    KivSoundManager::Instance().SetSoundMute(isMuteSFX);
    ShowState(sfxImage.Get(), !isMuteSFX);
}

void PopUpSetting::OnVibrationButtonClick() {
    isActiveVibration = !isActiveVibration;
    // Only this panel reads the choice, so it keeps it itself.
    World::Current().Prefs().SetInt(StringConst::SAVE_USE_VIBRATOR, isActiveVibration ? 1 : 0);
    ShowState(vibratorImage.Get(), isActiveVibration);
}

// The icon follows the wish just passed on, not the mode the device ends up in.
void PopUpSetting::OnFullscreenButtonClick() {
    isFullscreen = !isFullscreen;
    Device::SetFullscreenWanted(isFullscreen);
    ShowState(fullscreenImage.Get(), isFullscreen);
}

void PopUpSetting::ShowState(Image* image, bool on) const {
    if (image) {
        image->sprite = on ? onSprite : offSprite;
    }
}
