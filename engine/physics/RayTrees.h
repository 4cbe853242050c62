#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

struct RaycastHit;

// Bounds of the colliders of each layer, for ray casts that need only some layers. A moved
// collider's leaf follows when a ray next needs its layer: most moving things (bullets) are
// on layers no ray looks at.
class RayTrees {
public:
    explicit RayTrees(PhysicsEntries& entries) : entries(entries) {}

    // Takes the entry's new geometry into its layer's tree, now or at the next ray.
    void Place(int slot);
    void Remove(PhysicsEntry& entry);
    // Leaves inserted one by one in the order a level lays them out make a lopsided tree;
    // re-inserting a few leaves for each one added keeps ray casts near the cost of a
    // balanced tree, without the allocations of a full rebuild.
    void Rebalance();

    // The nearest hit within reach along a unit direction, with exact shapes behind the
    // trees' bounds; nullptr when there is none.
    const PhysicsEntry* Nearest(const glm::vec3& origin, const glm::vec3& direction, float reach,
                                int layerMask, float& distance, glm::vec3& normal);
    // Every hit within reach, unsorted; with a box's half extents, every collider the box
    // around origin touches as it moves.
    void All(const glm::vec3& origin, const glm::vec3& direction, float reach, int layerMask,
             std::vector<RaycastHit>& hits, const glm::vec3& box = glm::vec3(0.f));

    // A layer's tree with every listed move applied.
    const btDbvt& Tree(std::size_t layer);
    btAlignedObjectArray<const btDbvtNode*>& Stack() { return stack; }
    const PhysicsEntry& At(int slot) const { return entries.At(slot); }

private:
    void Unlist(PhysicsEntry& entry);

    PhysicsEntries& entries;
    std::array<btDbvt, Layers::Count> trees;
    std::array<int, Layers::Count> inserts{};
    std::array<std::vector<int>, Layers::Count> moves;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace engine
