/*
 * Turns a drag begun on its surface into a press of the start button, then hands that pointer's
 * drag to the steering.
 */
#include "game/screens/TapToStartDrag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/level/ButtonMove.h"

void TapToStartDrag::OnBeginDrag(const engine::PointerEventData& eventData) {
    engine::Button* start = startButton.Get();
    // Without a usable button, nothing starts and no drag is handed over.
    if (!start || !start->IsInteractable()) {
        return;
    }
    start->onClick.Invoke();
    if (ButtonMove* steer = steering.Get()) {
        engine::EventSystem::Current().HandOverDrag(eventData.pointerId, steer->GetGameObject());
    }
}
