#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/panels/BasePanel.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

// Music, sound-effect and vibration switches, and where the platform offers it (a browser) the
// fullscreen switch. Each takes effect and is stored at once.
class PopUpSetting : public BasePanel {
public:
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Button> sfxButton;
    engine::Ref<engine::Button> vibratorButton;
    engine::Ref<engine::Image> musicImage;
    engine::Ref<engine::Image> sfxImage;
    engine::Ref<engine::Image> vibratorImage;
    // Only built where fullscreen is offered; its choice is kept by the platform.
    engine::Ref<engine::Button> fullscreenButton;
    engine::Ref<engine::Image> fullscreenImage;
    std::shared_ptr<engine::Sprite> onSprite;
    std::shared_ptr<engine::Sprite> offSprite;
    bool isMuteMusic = false;
    bool isMuteSFX = false;
    bool isActiveVibration = false;
    bool isFullscreen = false;

    void OnMusicButtonClick();
    void OnSfxButtonClick();
    void OnVibrationButtonClick();
    void OnFullscreenButtonClick();

protected:
    void Start() override;

private:
    // The on picture when `on`, else the off picture.
    void ShowState(engine::Image* image, bool on) const;
};
