#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class Rigidbody;

// A shape that takes part in physics while it is enabled on an active object: it blocks
// rigid bodies and character controllers, is seen by ray casts and reports contacts. A
// trigger blocks nothing and reports enter and exit instead. Changes to its fields and to
// its transform reach the physics world at the next physics step (or Physics::SyncTransforms).
class Collider : public Behaviour {
public:
    bool isTrigger = false;

    // World-space box around the shape, from the transform as it is now.
    Bounds bounds() const;
    // The rigid body on this collider's object, if there is an enabled one.
    Rigidbody* AttachedRigidbody() const;
    // The shape in this collider's own space; the physics world scales and places it.
    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Index of this collider's entry in the physics world while it is registered.
    int physicsSlot = -1;
};

}  // namespace engine
