#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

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
    // Every collider that an axis-aligned box meets as it moves along `direction` by
    // maxDistance, in the order it meets them (those it starts in first, at distance 0; ties
    // by instance id); returns how many. A hit's distance is how far the box's centre has
    // moved by then, its point that centre, its normal that of the face met.
    static int BoxCastAll(const Bounds& box, const glm::vec3& direction, float maxDistance,
                          int layerMask, std::vector<RaycastHit>& hits);
    // BoxCastAll of `mover`'s world bounds, its hits kept for after the physics step: they
    // reach the SweepListener behaviours of the mover's object then, in the order its box
    // entered them, before the contacts of that step. Returns how many colliders the box
    // entered; when none, no listener hears of this sweep. Allocates nothing once warm.
    static int SweepAll(Collider& mover, const glm::vec3& direction, float maxDistance,
                        int layerMask);

    // The collision matrix: objects on two ignored layers neither touch nor report contacts.
    // Every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes transforms and collider settings changed since the last step into the physics
    // world now, for queries that must see them before the next step.
    static void SyncTransforms();
};

}  // namespace engine
