#include "game/level/ButtonMove.h"

#include "engine/ui/Canvas.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"

using namespace engine;

void ButtonMove::OnBeginDrag(const PointerEventData& eventData) {
    lastPosition = eventData.position;
    player = GameManager::Instance().Player;
}

void ButtonMove::OnDrag(const PointerEventData& eventData) {
    currentPosition = eventData.position;
    // In the canvas's units rather than pixels, so a finger crossing the same share of the
    // screen steers the runner as far on a small window as on a large phone.
    mouseDeltaPosition = (currentPosition - lastPosition) / Canvas::ScreenScale();
    if (Character* character = player.Get()) {
        // Only the horizontal part steers: the delta scaled by the world's right direction.
        character->Move(glm::vec3(mouseDeltaPosition.x * 1.f, mouseDeltaPosition.y * 0.f, 0.f));
    }
    lastPosition = currentPosition;
}
