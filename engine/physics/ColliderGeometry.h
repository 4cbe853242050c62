#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in the collider's own space, before the transform places and scales it.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.f};
    // Box: full size along each local axis.
    glm::vec3 size{1.f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule: from the bottom of the lower cap to the top of the upper one.
    float height = 2.f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A collider's shape placed in the world with the transform's scale applied: what the ray
// casts and the bounds work on. Spheres take the largest scale axis; capsules stand upright
// along world Y whatever the rotation, as a walking character does.
class ColliderGeometry {
public:
    ColliderGeometry() = default;
    ColliderGeometry(const ColliderShape& shape, const glm::vec3& position,
                     const glm::quat& rotation, const glm::vec3& scale);

    Bounds WorldBounds() const;
    // The first point of the surface along a unit direction within maxDistance. An origin
    // inside the shape is a hit at distance 0 with the normal facing back along the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 float& distance, glm::vec3& normal) const;
    // The first touch of an axis-aligned box of `boxHalf` around `boxCenter`, moved along a
    // unit direction within maxDistance: the distance its centre has moved by then, and the
    // normal of the face it meets. A box already touching the shape is a hit at distance 0
    // with the normal facing back along the motion. Boxes are met exactly, turned or not;
    // spheres and capsules by their world bounds, a little early at their rims.
    bool BoxCast(const glm::vec3& boxCenter, const glm::vec3& boxHalf, const glm::vec3& direction,
                 float maxDistance, float& distance, glm::vec3& normal) const;

    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    // Capsule: half the distance between the centres of its two caps.
    float halfSegment = 0.f;

private:
    bool RaycastBox(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                    glm::vec3& normal) const;
    bool RaycastCapsule(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                        glm::vec3& normal) const;
};

}  // namespace engine
