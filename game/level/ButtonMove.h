#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"

class Character;

// The drag surface of the screen: every drag moves the player sideways by the horizontal
// distance the pointer travelled, measured in canvas units (see `Canvas::ScreenScale`).
class ButtonMove : public engine::Behaviour,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler {
public:
    engine::Ref<Character> player;
    glm::vec2 lastPosition{0.f};
    // In canvas units; the positions are in screen pixels.
    glm::vec2 mouseDeltaPosition{0.f};
    glm::vec2 currentPosition{0.f};

    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
};
