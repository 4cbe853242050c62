/*
 * Forwards the static calls to the PhysicsWorld module of the current world and keeps no state of
 * its own here. Queries look the module up anew on each call, and with no current world or no such
 * module they answer false, zero or an empty list instead of failing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld* Current() {
    return World::HasCurrent() ? World::Current().FindModule<PhysicsWorld>() : nullptr;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit) {
    PhysicsWorld* physics = Current();
    // On a miss the caller's hit keeps its old contents, so read it only when this returns true.
    return physics && physics->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance) {
    return Raycast(origin, direction, maxDistance, Layers::Everything, hit);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        int layerMask, std::vector<RaycastHit>& hits) {
    // Cleared here too, so that without physics the caller is not left with the hits of an earlier
    // call.
    hits.clear();
    PhysicsWorld* physics = Current();
    return physics ? physics->RaycastAll(origin, direction, maxDistance, layerMask, hits) : 0;
}

int Physics::BoxCastAll(const Bounds& box, const glm::vec3& direction, float maxDistance,
                        int layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    PhysicsWorld* physics = Current();
    return physics ? physics->BoxCastAll(box, direction, maxDistance, layerMask, hits) : 0;
}

int Physics::SweepAll(Collider& mover, const glm::vec3& direction, float maxDistance,
                      int layerMask) {
    PhysicsWorld* physics = Current();
    return physics ? physics->SweepAll(mover, direction, maxDistance, layerMask) : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Unlike the queries, this setting has no fallback: it takes the current world without asking
    // whether there is one.
    World::Current().Module<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* physics = Current();
    return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = Current()) {
        physics->SyncTransforms();
    }
}

}  // namespace engine
