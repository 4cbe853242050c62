#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What a pointer handler learns about the press it takes part in. Positions are screen pixels
// from the lower-left corner.
struct PointerEventData {
    glm::vec2 position{0.f};
    // Movement since the pointer's previous event.
    glm::vec2 delta{0.f};
    // Where the press began.
    glm::vec2 pressPosition{0.f};
    int pointerId = 0;
    // The press has become a drag (from the begin-drag event on).
    bool dragging = false;
};

}  // namespace engine
