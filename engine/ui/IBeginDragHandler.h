#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component implementing this hears from the EventSystem when a press that began on its object
// has moved far enough to become a drag. Presses on an object without such a handler go to its
// nearest ancestor that has one.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
