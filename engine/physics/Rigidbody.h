#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    // Newtons, spread over the next physics step: the change is force / mass * step.
    Force,
    // Like Force, ignoring the mass.
    Acceleration,
    // An instant change of momentum: velocity += impulse / mass.
    Impulse,
    // An instant change of velocity, ignoring the mass.
    VelocityChange,
};

// Puts the first collider of its object under simulation: gravity, forces, drag and solid
// contacts move it, and its pose is written back to the transform after each physics step.
// Moving the transform meanwhile teleports the body and keeps its velocity. A kinematic body
// is moved only through its transform and pushes dynamic bodies out of its way. Further
// colliders on the object follow the transform as kinematic shapes.
class Rigidbody : public Behaviour {
public:
    float mass = 1.f;
    // Fraction of the speed lost per second: each step scales the velocity by
    // 1 / (1 + drag * step).
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);
    // Forces wait for the next physics step; impulses and velocity changes take effect at
    // once. Ignored by kinematic bodies and while the body is not simulated.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class TransformSync;
    friend struct PhysicsEntry;

    // The physics world while this body drives a collider's entry in it.
    PhysicsWorld* Simulation() const;

    // Set while the body is in the physics world and drives a collider's entry.
    int physicsSlot = -1;
    bool registered = false;
    // Kept here while no collider carries the body.
    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f};
};

}  // namespace engine
