#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

// The result of a ray cast. Callers keep one and let the cast fill it, so a cast needs no
// allocation.
struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.f};
    // The surface normal at the hit; facing back along the ray when the ray starts inside.
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

}  // namespace engine
