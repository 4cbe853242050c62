#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component implementing this hears from the EventSystem when a press that began on its object
// ends, wherever the pointer is then. Presses on an object without such a handler go to its nearest
// ancestor that has one.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
