/*
 * Keeps one record per press and turns raw pointer calls into handler events. PointerDown looks up
 * the handlers for all event kinds at once and stores them, so later moves and the release go to
 * those handlers wherever the pointer is by then; only HandOverDrag swaps the drag ones. Handlers
 * run synchronously inside these calls and may call back in, so the stored presses are brought up
 * to date before an event is sent, and the event data comes from a copy.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The first active, switched-on component implementing Handler on `start` or above it.
template <class Handler>
Component* FindHandler(const GameObject* start) {
    // Within one object the first matching component wins; one that is switched off is passed over
    // and the search carries on upwards. A null start gives nullptr.
    for (const Transform* node = start ? &start->GetTransform() : nullptr; node;
         node = node->Parent()) {
        for (const auto& component : node->GetGameObject().Components()) {
            if (component->IsAlive() && dynamic_cast<Handler*>(component.get()) &&
                component->IsActiveAndEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// Handlers that were destroyed, deactivated or switched off since the press hear nothing.
template <class Handler>
void Send(const Ref<Component>& target, void (Handler::*event)(const PointerEventData&),
          const PointerEventData& data) {
    Component* component = target.Get();
    // The cast result is used unchecked: each stored ref was filled by FindHandler with the same
    // Handler type, so it must succeed.
    if (component && component->IsActiveAndEnabled()) {
        (dynamic_cast<Handler*>(component)->*event)(data);
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    return World::Current().Module<EventSystem>();
}

void EventSystem::PointerDown(const glm::vec2& screenPx, int pointerId) {
    if (const int earlier = IndexOf(pointerId); earlier >= 0) {
        Log::Warning("Pointer " + std::to_string(pointerId) +
                     " pressed again without a release; releasing the earlier press");
        // Released at its own last position, so the delta is zero. This comes before the hit test
        // below, which therefore sees whatever the release handlers changed.
        Release(earlier, presses[static_cast<std::size_t>(earlier)].data.position);
    }
    const GameObject* hit = HitObject(screenPx);
    Press press;
    press.data.position = press.data.pressPosition = screenPx;
    press.data.pointerId = pointerId;
    press.down = FindHandler<IPointerDownHandler>(hit);
    press.up = FindHandler<IPointerUpHandler>(hit);
    press.click = FindHandler<IPointerClickHandler>(hit);
    press.beginDrag = FindHandler<IBeginDragHandler>(hit);
    press.drag = FindHandler<IDragHandler>(hit);
    press.endDrag = FindHandler<IEndDragHandler>(hit);
    // Stored even when nothing was hit, so IsPointerDown still reports the pointer. It must
    // precede the send, so that a down handler can already find the press, for example through
    // HandOverDrag.
    presses.push_back(press);
    // Handlers get copies: one may feed the pointer again and reshape `presses`.
    Send(press.down, &IPointerDownHandler::OnPointerDown, press.data);
}

void EventSystem::PointerMove(const glm::vec2& screenPx, int pointerId) {
    const int index = IndexOf(pointerId);
    if (index < 0) {
        return;
    }
    Press& press = presses[static_cast<std::size_t>(index)];
    // Taken before the position is overwritten, as it is measured from the previous event.
    press.data.delta = screenPx - press.data.position;
    press.data.position = screenPx;
    const bool takesDrags = press.beginDrag || press.drag || press.endDrag;
    // Measured from where the press began, not summed over moves: with a threshold of 10, a press
    // at (100, 100) is still no drag at (110, 100) but becomes one at (111, 100).
    const bool begins = !press.data.dragging && takesDrags &&
                        glm::distance(screenPx, press.data.pressPosition) > dragThreshold;
    if (begins) {
        press.data.dragging = true;
    }
    if (!press.data.dragging) {
        return;
    }
    // A handler may add or remove presses, which can leave the reference dangling, so only this
    // copy is used from here on. It also keeps its own refs: a hand-over made during begin-drag
    // changes the drag handler from the next move on.
    const Press moved = press;
    if (begins) {
        Send(moved.beginDrag, &IBeginDragHandler::OnBeginDrag, moved.data);
    }
    Send(moved.drag, &IDragHandler::OnDrag, moved.data);
}

void EventSystem::HandOverDrag(int pointerId, const GameObject& target) {
    const int index = IndexOf(pointerId);
    if (index < 0) {
        return;
    }
    Press& press = presses[static_cast<std::size_t>(index)];
    // The previous drag handlers are simply replaced and get no end-drag. The up handler stays the
    // one found at the press.
    press.beginDrag = FindHandler<IBeginDragHandler>(&target);
    press.drag = FindHandler<IDragHandler>(&target);
    press.endDrag = FindHandler<IEndDragHandler>(&target);
    // Set without regard to the threshold, so the next move is sent as a drag with no second
    // begin-drag, and the release ends the drag instead of clicking.
    press.data.dragging = true;
    const Press handed = press;
    Send(handed.beginDrag, &IBeginDragHandler::OnBeginDrag, handed.data);
}

void EventSystem::PointerUp(const glm::vec2& screenPx, int pointerId) {
    if (const int index = IndexOf(pointerId); index >= 0) {
        Release(index, screenPx);
    }
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPx) const {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvas::RootCanvases(Canvas::RenderMode::ScreenSpaceOverlay)) {
        canvas->CollectGraphics(graphics);
    }
    // The list runs bottom first across all canvases, so walking it backwards meets the top-most
    // graphic first. One that refuses the ray does not stop the search; the next one beneath is
    // tried.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->raycastTarget && CanvasGroup::AllowsRaycasts(graphic->GetTransform()) &&
            graphic->RaycastContains(screenPx)) {
            return graphic;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return IndexOf(pointerId) >= 0;
}

int EventSystem::IndexOf(int pointerId) const {
    // The index found holds only until a press is added or removed, so it must not be kept across
    // a call to a handler.
    for (std::size_t i = 0; i < presses.size(); ++i) {
        if (presses[i].data.pointerId == pointerId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

GameObject* EventSystem::HitObject(const glm::vec2& screenPx) const {
    Graphic* graphic = Raycast(screenPx);
    return graphic ? &graphic->GetGameObject() : nullptr;
}

void EventSystem::Release(int index, const glm::vec2& screenPx) {
    // Copied out and erased before any handler runs, so handlers see the pointer as up and may
    // press it again.
    Press press = presses[static_cast<std::size_t>(index)];
    presses.erase(presses.begin() + index);
    press.data.delta = screenPx - press.data.position;
    press.data.position = screenPx;
    Send(press.up, &IPointerUpHandler::OnPointerUp, press.data);
    if (press.data.dragging) {
        Send(press.endDrag, &IEndDragHandler::OnEndDrag, press.data);
        return;
    }
    Component* clicked = press.click.Get();
    // Compares handlers rather than graphics, so pressing a button's label and releasing on its
    // background still clicks. The null check matters: without it, a press and release that both
    // found no handler would compare equal. The hit test runs after the up event and so sees what
    // that handler changed.
    if (clicked && FindHandler<IPointerClickHandler>(HitObject(screenPx)) == clicked) {
        Send(press.click, &IPointerClickHandler::OnPointerClick, press.data);
    }
}

}  // namespace engine
