#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// Which sides of a character controller touched something during its last Move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// An upright capsule moved by the game rather than by forces. Move sweeps it through the
// world: solid colliders stop it and it slides along them; triggers let it through and see
// it enter and leave.
class CharacterController : public Collider {
public:
    explicit CharacterController(float radius = 0.5f, float height = 2.f,
                                 const glm::vec3& center = glm::vec3(0.f))
        : center(center), radius(radius), height(height) {}

    glm::vec3 center{0.f};
    float radius = 0.5f;
    // From the bottom to the top of the capsule, caps included.
    float height = 2.f;
    // The gap kept to surfaces, so the next sweep does not start touching them.
    float skinWidth = 0.01f;

    // Moves the object's transform by `motion` (world units) as far as the world allows.
    // Does nothing while the controller is disabled or its object inactive.
    CollisionFlags Move(const glm::vec3& motion);
    CollisionFlags Flags() const { return collisionFlags; }
    bool IsGrounded() const { return HasFlag(collisionFlags, CollisionFlags::Below); }

    ColliderShape Shape() const override;

private:
    CollisionFlags collisionFlags = CollisionFlags::None;
};

}  // namespace engine
