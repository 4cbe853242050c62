/*
 * Ties a collider's enabled state to its registration in the physics world, and answers queries
 * from the current transform and components.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Bounds Collider::bounds() const {
    const Transform& transform = GetTransform();
    return ColliderGeometry(Shape(), transform.Position(), transform.Rotation(),
                            transform.LossyScale())
        .WorldBounds();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A disabled body counts as none, so callers get null for it too.
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
    World::Current().Module<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    World::Current().Module<PhysicsWorld>().Unregister(*this);
}

}  // namespace engine
