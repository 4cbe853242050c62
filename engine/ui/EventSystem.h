#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class GameObject;
class Graphic;

// Turns pointer input into UI events. The window's front end, the autoplay bot and tests feed
// it presses, moves and releases in screen pixels from the lower-left corner, as a finger
// would make them; it dispatches at once.
//
// A press hits the top-most raycast target of the screen-space canvases (world-space canvases
// take no input: hitting them would need a camera): an active, switched-on graphic with
// raycastTarget, not under a canvas group that lets raycasts through. Each kind of event goes
// to the nearest handler of that kind at or above the object hit, on an active, switched-on
// component. A release over the object whose click handler took the press is a click. Once a
// press has moved more than dragThreshold pixels from where it began, and something takes
// drag events, it becomes a drag: begin-drag, then a drag event at that and every later move,
// and an end-drag instead of the click on release.
class EventSystem : public WorldModule {
public:
    // The current world's.
    static EventSystem& Current();

    float dragThreshold = 10.f;

    // A second press of a pointer that is already down first releases the earlier one where
    // it was last seen (a lost release must not jam the pointer).
    void PointerDown(const glm::vec2& screenPx, int pointerId = 0);
    // Moves of a pointer that is not down do nothing.
    void PointerMove(const glm::vec2& screenPx, int pointerId = 0);
    void PointerUp(const glm::vec2& screenPx, int pointerId = 0);

    // Hands the drag of a held pointer to the handlers at or above `target`, which get a
    // begin-drag at once and every later drag event and the end-drag; for an element that
    // goes away as a drag starts on it (a start screen) and leaves the drag to what lies under.
    void HandOverDrag(int pointerId, const GameObject& target);

    // The top-most graphic the pointer would hit there, or nullptr.
    Graphic* Raycast(const glm::vec2& screenPx) const;
    bool IsPointerDown(int pointerId = 0) const;

private:
    struct Press {
        PointerEventData data;
        Ref<Component> down;
        Ref<Component> up;
        Ref<Component> click;
        Ref<Component> beginDrag;
        Ref<Component> drag;
        Ref<Component> endDrag;
    };

    // The index of the pointer's press in `presses`, or -1.
    int IndexOf(int pointerId) const;
    GameObject* HitObject(const glm::vec2& screenPx) const;
    void Release(int index, const glm::vec2& screenPx);

    std::vector<Press> presses;
};

}  // namespace engine
