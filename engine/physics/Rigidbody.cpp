/*
 * Reads a body's motion from the physics world while it holds a slot there, and from its own
 * fields otherwise. Enabling and disabling register and unregister it; the slot alone decides
 * which side answers.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Rigidbody::Simulation() const {
    return physicsSlot >= 0 ? World::Current().FindModule<PhysicsWorld>() : nullptr;
}

glm::vec3 Rigidbody::Velocity() const {
    PhysicsWorld* physics = Simulation();
    return physics ? physics->BodyVelocity(physicsSlot, false) : velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    // Stored even while simulated, though reads then come from the simulation.
    // TransformSync::RemoveObject replaces this copy with the dynamic body's last velocity.
    velocity = value;
    if (PhysicsWorld* physics = Simulation()) {
        physics->SetBodyVelocity(physicsSlot, false, value);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* physics = Simulation();
    return physics ? physics->BodyVelocity(physicsSlot, true) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity = value;
    if (PhysicsWorld* physics = Simulation()) {
        physics->SetBodyVelocity(physicsSlot, true, value);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A force without a slot or on a kinematic body is dropped, not kept for later.
    if (PhysicsWorld* physics = Simulation(); physics && !isKinematic) {
        physics->AddBodyForce(physicsSlot, force, mode);
    }
}

void Rigidbody::OnEnable() {
    World::Current().Module<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    World::Current().Module<PhysicsWorld>().Unregister(*this);
}

}  // namespace engine
