#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

// Re-anchoring a rectangle so that its anchored position is measured from another point of
// its parent, without moving it: effects that travel between counters need both ends measured
// from the same point.
class RectAnchor {
public:
    static void KeepingLocalPosition(engine::RectTransform& rect, const glm::vec2& anchor) {
        const glm::vec3 local = rect.LocalPosition();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetLocalPosition(local);
    }
};
