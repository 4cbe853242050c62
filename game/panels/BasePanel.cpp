/*
 * Gives a popup its stretched layout, its opening animation and its close button. Start does the
 * layout and the wiring, while OnEnable restarts the animation at each showing.
 */
#include "game/panels/BasePanel.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

void BasePanel::Start() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        // Zero offsets put the panel's edges exactly on its anchors.
        rect->SetOffsetMax(glm::vec2(0.f));
        rect->SetOffsetMin(glm::vec2(0.f));
    }
    if (Button* button = closeButton.Get()) {
        // Captures a Ref instead of `this`, so a click arriving after the panel is gone does
        // nothing.
        button->onClick.AddListener([self = Ref<BasePanel>(this)] {
            if (BasePanel* panel = self.Get()) {
                panel->OnCloseButtonClick();
            }
        });
    }
}

void BasePanel::OnEnable() {
    Transform* content = main.Get();
    if (!content) {
        return;
    }
    // An animation still running from the last opening would keep writing over the scale set
    // below.
    opening.Kill();
    content->SetLocalScale(glm::vec3(0.8f));
    // Unscaled, because popups open while the game is paused.
    opening = Tween::Scale(*content, glm::vec3(1.f), 0.4f).SetEase(tweenType).SetUpdate(true);
}

void BasePanel::HidePanel() {
    PanelManager::Hide(*this, false);
}

void BasePanel::OnCloseButtonClick() {
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_CLICK, false);
    GameManager::Instance().Resume();
    GetGameObject().SetActive(false);
}
