#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"

namespace engine {
class Button;
}

class ButtonMove;

// On the home screen's tap-to-start surface: a player who drags straight away means to play,
// so a drag starting there starts the level as a tap would and carries on steering the runner
// instead of being lost with the home screen.
class TapToStartDrag : public engine::Behaviour, public engine::IBeginDragHandler {
public:
    engine::Ref<engine::Button> startButton;
    engine::Ref<ButtonMove> steering;

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
};
