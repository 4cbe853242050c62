#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component implementing this hears from the EventSystem when the pointer moves during a drag
// that began on its object (first with the begin-drag event). Presses on an object without such a
// handler go to its nearest ancestor that has one.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
