#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space); its radius grows with the largest scale axis.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.f))
        : center(center), radius(radius) {}

    glm::vec3 center{0.f};
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace engine
