#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class PhysicsEntries;
class RayTrees;
class Transform;
struct PhysicsEntry;

// Keeps each entry's Bullet object in step with its collider: built when first needed,
// rebuilt when what it is made from changes, moved with its transform, and written back to
// the transform after a step for dynamic bodies.
class TransformSync {
public:
    TransformSync(PhysicsEntries& entries, RayTrees& rayTrees, btDiscreteDynamicsWorld& world)
        : entries(entries), rayTrees(rayTrees), world(world) {}

    // The entry is built again before it is next needed.
    void Invalidate(int slot);
    void BuildPending();
    // Takes the entry's object out of the world, keeping a dynamic body's velocities.
    void RemoveObject(PhysicsEntry& entry);

    // Pushes a transform's changes into Bullet; dt > 0 inside a step, where a kinematic body
    // also learns the velocity of its move so that it pushes what it meets.
    void Sync(int slot, float dt);
    void SyncAll(float dt);
    void WriteBack(int slot);
    // The body as the rigid body's settings are now (mass, kinematic...), not as the last
    // step left it, so that a force right after a change uses the new values.
    btRigidBody& FreshBody(int slot);

private:
    // (Re)creates the entry's Bullet object from the collider, its rigid body and transform.
    void Build(int slot);
    // Takes the transform's pose into the entry's geometry and ray tree.
    void Place(int slot, const Transform& transform, const glm::vec3& scale);

    PhysicsEntries& entries;
    RayTrees& rayTrees;
    btDiscreteDynamicsWorld& world;
    std::vector<std::pair<int, unsigned>> pending;
};

}  // namespace engine
