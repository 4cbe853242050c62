#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box in world space, given by its centre and half size.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.f; }
    // Points on the surface count as inside.
    bool Contains(const glm::vec3& point) const {
        const glm::vec3 offset = glm::abs(point - center);
        return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
    }
};

}  // namespace engine
