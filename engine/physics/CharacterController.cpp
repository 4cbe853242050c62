/*
 * Passes moves to the physics world and keeps the resulting flags, which IsGrounded reads until
 * the next Move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    PhysicsWorld* physics = World::Current().FindModule<PhysicsWorld>();
    // Without a physics world the flags are reset, so an earlier grounded state does not linger.
    collisionFlags = physics ? physics->MoveCharacter(*this, motion) : CollisionFlags::None;
    return collisionFlags;
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    return shape;
}

}  // namespace engine
