#include "game/core/ButtonMove.h"

#include "game/core/Character.h"
#include "game/core/GameManager.h"

using namespace engine;

void ButtonMove::OnBeginDrag(const PointerEventData& eventData) {
    lastPosition = eventData.position;
    player = GameManager::Instance().Player;
}

void ButtonMove::OnDrag(const PointerEventData& eventData) {
    currentPosition = eventData.position;
    mouseDeltaPosition = currentPosition - lastPosition;
    if (Character* character = player.Get()) {
        // Only the horizontal part steers: the delta scaled by the world's right direction.
        character->Move(glm::vec3(mouseDeltaPosition.x * 1.f, mouseDeltaPosition.y * 0.f, 0.f));
    }
    lastPosition = currentPosition;
}
