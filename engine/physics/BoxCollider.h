#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space; it turns and scales with
// the transform.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.f),
                         const glm::vec3& center = glm::vec3(0.f))
        : center(center), size(size) {}

    glm::vec3 center{0.f};
    glm::vec3 size{1.f};

    ColliderShape Shape() const override;
};

}  // namespace engine
