/*
 * Builds the settings popup on a PopupFrame and hands its parts to a PopUpSetting component on the
 * frame's root. Each setting gets one row from SwitchRow, which returns the button and passes the
 * picture out through a reference, so both end up in the panel's fields. The card's height and the
 * number of rows follow from one question to the device, asked once at the start.
 */
#include "content/gameui/SettingPopupBuilder.h"

#include <string>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/GameUiNames.h"
#include "content/gameui/PopupFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/PopUpSetting.h"

namespace content {

using namespace engine;

namespace {

using K = GameUiKit;

constexpr glm::vec2 kSettingCardSize{740.f, 700.f};
constexpr float kFirstRowY = -210.f;
constexpr float kRowStep = 150.f;

// A row with its name on the left and the switch on the right; the switch's picture is its
// button's own image.
Button& SwitchRow(RectTransform& card, int row, const std::string& label, const std::string& name,
                  Ref<Image>& picture) {
    // Rows are measured down from the card's top edge: row 0 sits at -210, row 2 at -510 and row 3
    // at -660. A taller card therefore leaves the upper rows at the same distance from the top.
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    RectTransform& back = K::Place(label + "Row", card, {0.5f, 1.f}, {0.f, y}, {640.f, 120.f});
    K::Decor(back, K::cardInset, "panel");
    RectTransform& words = K::Place("Name", back, {0.f, 0.5f}, {200.f, 0.f}, {340.f, 80.f});
    K::Write(words, label, 44, K::ink).alignment = Text::Alignment::MiddleLeft;
    RectTransform& toggle = K::Place(name, back, {1.f, 0.5f}, {-120.f, 0.f}, {190.f, 95.f});
    Button& button = K::MakeButton(toggle, K::white, "toggle_on");
    // Has to follow MakeButton, since the image is looked up on the object that call has just
    // furnished.
    picture = toggle.GetGameObject().GetComponent<Image>();
    return button;
}

}  // namespace

PopUpSetting& SettingPopupBuilder::Build(Transform& popups) {
    // A fourth row where the platform offers fullscreen.
    const bool fullscreen = Device::FullscreenOffered();
    // 700 high with three rows, 850 with the fourth: the card grows by exactly one row step.
    const glm::vec2 cardSize = kSettingCardSize + glm::vec2{0.f, fullscreen ? kRowStep : 0.f};
    PopupFrame frame(GameUiNames::popups[4], popups, cardSize, 0.f, "SETTINGS", K::blue);
    // The root is still inactive here, so the fields below are filled before the panel's enable
    // step can run.
    PopUpSetting& panel = frame.Root().AddComponent<PopUpSetting>();
    panel.main = frame.Main();
    panel.closeButton = frame.CloseCross(GameUiNames::settingClose);
    // The same sprite SwitchRow draws at first, so a switch looks on until its picture is changed.
    panel.onSprite = K::Sprite("toggle_on");
    panel.offSprite = K::Sprite("toggle_off");
    RectTransform& card = frame.Card();
    panel.musicButton = SwitchRow(card, 0, "MUSIC", GameUiNames::music, panel.musicImage);
    panel.sfxButton = SwitchRow(card, 1, "SOUND", GameUiNames::sound, panel.sfxImage);
    panel.vibratorButton =
        SwitchRow(card, 2, "VIBRATION", GameUiNames::vibration, panel.vibratorImage);
    // Without the fourth row the fullscreen button and image keep their default values, so code
    // that uses them must allow for that.
    if (fullscreen) {
        panel.fullscreenButton =
            SwitchRow(card, 3, "FULLSCREEN", GameUiNames::fullscreen, panel.fullscreenImage);
    }
    return panel;
}

}  // namespace content
