#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

// The base of every popup: it fills its anchors, pops open with a short scale animation that
// also plays while the game is paused, and closes through its close button.
class BasePanel : public engine::Behaviour {
public:
    // The content that pops open; may be empty.
    engine::Ref<engine::Transform> main;
    engine::Ease tweenType = engine::Ease::InBounce;
    // May be empty.
    engine::Ref<engine::Button> closeButton;

    // For buttons wired in the scene.
    virtual void HidePanel();
    // Click sound, game resumed, panel hidden.
    virtual void OnCloseButtonClick();

protected:
    void Start() override;
    void OnEnable() override;

private:
    // The running opening animation, so a quick reopen starts cleanly from the small scale.
    engine::Tween opening;
};
