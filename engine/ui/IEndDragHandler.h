#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component implementing this hears from the EventSystem when a drag that began on its object is
// released. Presses on an object without such a handler go to its nearest ancestor that has one.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
