/*
 * Carries poses both ways between transforms and Bullet objects, and rebuilds an object when its
 * key no longer matches its collider. Invalidate queues a slot, BuildPending builds what is
 * queued, and SyncAll does that before it pushes each live entry's transform. Place records the
 * pose last exchanged, and Sync compares against that record to tell whether something moved the
 * transform. WriteBack goes the other way and records the pose too, so a simulated move is not
 * mistaken for a teleport.
 */
#include "engine/physics/TransformSync.h"

#include <btBulletDynamicsCommon.h>

#include <LinearMath/btTransformUtil.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RayTrees.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void TransformSync::Invalidate(int slot) {
    PhysicsEntry& entry = entries.At(slot);
    if (!entry.needsBuild) {
        entry.needsBuild = true;
        // The generation is queued along with the slot, so that BuildPending can tell when the
        // slot has since passed to another entry.
        pending.push_back({slot, entry.generation});
    }
}

void TransformSync::BuildPending() {
    if (pending.empty()) {
        return;
    }
    for (const auto& [slot, generation] : pending) {
        const PhysicsEntry& entry = entries.At(slot);
        // Skips entries that are gone, slots that were reused, and entries that Sync has already
        // rebuilt since they were queued.
        if (entry.collider && entry.generation == generation && entry.needsBuild) {
            Build(slot);
        }
    }
    pending.clear();
    rayTrees.Rebalance();
}

void TransformSync::RemoveObject(PhysicsEntry& entry) {
    if (!entry.object) {
        return;
    }
    // The velocities live in the Bullet body, so they are saved before it is destroyed.
    if (entry.rigidbody && entry.IsDynamic()) {
        const btRigidBody* body = entry.Body();
        entry.rigidbody->velocity = ToGlm(body->getLinearVelocity());
        entry.rigidbody->angularVelocity = ToGlm(body->getAngularVelocity());
    }
    if (entry.inWorld) {
        world.removeCollisionObject(entry.object.get());
    }
    // The object goes before the shape, because a Bullet object keeps a plain pointer to its
    // shape.
    entry.object.reset();
    entry.shape.reset();
    rayTrees.Remove(entry);
}

void TransformSync::Build(int slot) {
    PhysicsEntry& entry = entries.At(slot);
    // Must run before the key changes: the old ray leaf is looked up by the old key's layer.
    RemoveObject(entry);
    entry.needsBuild = false;
    const Transform& transform = entry.collider->GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    entry.key = entry.KeyFor(scale);
    Place(slot, transform, scale);
    entry.MakeObject();
    btCollisionObject& object = *entry.object;
    object.setUserIndex(slot);
    entry.inWorld = entry.IsDynamic() || !entries.MeetsNothing(entry.key.layer);
    // Such an object exists without being in the world; Place has already put it in the ray tree.
    if (!entry.inWorld) {
        return;
    }
    if (btRigidBody* body = entry.Body()) {
        // With all bits set in group and mask, these filters reject no pair, so they do not
        // express the layer rules.
        world.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    } else {
        world.addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                 btBroadphaseProxy::AllFilter);
    }
    // Only dynamic bodies stay awake: Bullet then refreshes their bounds itself, while
    // the sync refreshes the others only when they move.
    object.forceActivationState(entry.IsDynamic() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void TransformSync::Place(int slot, const Transform& transform, const glm::vec3& scale) {
    PhysicsEntry& entry = entries.At(slot);
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    // Built from key.shape, so the key must be current, and set before the ray tree reads its
    // bounds.
    entry.geometry = ColliderGeometry(entry.key.shape, entry.position, entry.rotation, scale);
    rayTrees.Place(slot);
}

void TransformSync::Sync(int slot, float dt) {
    PhysicsEntry& entry = entries.At(slot);
    const Transform& transform = entry.collider->GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    if (!(entry.KeyFor(scale) == entry.key)) {
        Build(slot);
        return;
    }
    btRigidBody* kinematic = entry.key.motion == Motion::Kinematic ? entry.Body() : nullptr;
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    if (position == entry.position && rotation == entry.rotation) {
        // Standing still during a step has to clear the velocity of the last move, or the body
        // would go on pushing as if it still moved.
        if (kinematic && dt > 0.f) {
            kinematic->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            kinematic->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        }
        return;
    }
    // Copied before the new pose is set, since the velocities below come from the difference.
    const btTransform before = entry.object->getWorldTransform();
    const bool turned = rotation != entry.rotation;
    Place(slot, transform, scale);
    const btTransform pose = entry.Pose();
    entry.object->setWorldTransform(pose);
    entry.object->setInterpolationWorldTransform(pose);
    if (kinematic && dt > 0.f) {
        // A move of 0.1 in a step of 0.02 gives a speed of 5.
        kinematic->setLinearVelocity((pose.getOrigin() - before.getOrigin()) / dt);
        btVector3 angular(0.f, 0.f, 0.f);
        if (turned) {
            btVector3 axis;
            btScalar angle = 0.f;
            btTransformUtil::calculateDiffAxisAngle(before, pose, axis, angle);
            angular = axis * angle / dt;
        }
        kinematic->setAngularVelocity(angular);
    }
    if (entry.inWorld) {
        world.updateSingleAabb(entry.object.get());
    }
}

void TransformSync::SyncAll(float dt) {
    BuildPending();
    for (int slot = 0; slot < entries.Size(); ++slot) {
        if (entries.At(slot).collider) {
            Sync(slot, dt);
        }
    }
}

void TransformSync::WriteBack(int slot) {
    PhysicsEntry& entry = entries.At(slot);
    Transform& transform = entry.collider->GetTransform();
    const btTransform& pose = entry.object->getWorldTransform();
    // A capsule keeps its recorded rotation and its offset is not rotated. With centre y 1 and
    // scale 2 the offset is 2, so a body at y 5 puts the transform at y 3.
    const bool upright = entry.geometry.kind == ShapeKind::Capsule;
    const glm::quat rotation = upright ? entry.rotation : ToGlm(pose.getRotation());
    const glm::vec3 offset = entry.key.shape.center * entry.key.scale;
    transform.SetPosition(ToGlm(pose.getOrigin()) - (upright ? offset : rotation * offset));
    if (!upright) {
        transform.SetRotation(rotation);
    }
    // Reads the pose back from the transform, so the next Sync compares like with like even if
    // storing it rounded the values.
    Place(slot, transform, entry.key.scale);
}

// The slot must belong to an entry with a rigid body. The reference lasts only until the entry is
// next rebuilt or removed.
btRigidBody& TransformSync::FreshBody(int slot) {
    BuildPending();
    Sync(slot, 0.f);
    return *entries.At(slot).Body();
}

}  // namespace engine
