#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {

// Queries and settings of the current world's physics. Queries see colliders where the last
// physics step (or SyncTransforms) put them, which is where their transforms were then.
class Physics {
public:
    // Acceleration of every rigid body that uses gravity; read at each physics step.
    static inline glm::vec3 gravity{0.f, -9.81f, 0.f};

    // The nearest collider (triggers included) on a layer of `layerMask` that the ray meets
    // within maxDistance. A ray starting inside a collider hits it at distance 0. Fills the
    // caller's hit and allocates nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        int layerMask, RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    // Every collider the ray meets, nearest first; returns how many.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          int layerMask, std::vector<RaycastHit>& hits);

    // The collision matrix: objects on two ignored layers neither touch nor report contacts.
    // Every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes transforms and collider settings changed since the last step into the physics
    // world now, for queries that must see them before the next step.
    static void SyncTransforms();
};

}  // namespace engine
