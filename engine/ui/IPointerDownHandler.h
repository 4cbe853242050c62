#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component implementing this hears from the EventSystem when a press begins on its object.
// Presses on an object without such a handler go to its nearest ancestor that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
