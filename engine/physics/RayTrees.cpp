#include "engine/physics/RayTrees.h"

#include <bit>
#include <cstdint>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace {

// Measured on the bullet benchmark: 1 pass per insert casts at 0.94x raw Bullet, 4 at about
// 0.6x, and more gains little.
constexpr int kRebalancePasses = 4;

// The extents are half sizes: centre 5 and extent 1 on an axis give bounds from 4 to 6.
btDbvtVolume RayVolume(const PhysicsEntry& entry) {
    const Bounds bounds = entry.geometry.WorldBounds();
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

// Nearest hit of a ray (or every hit), with exact shapes behind the ray trees' bounds. A ray
// with a box (half extents above zero) sweeps the box: the trees' bounds, grown by the box,
// find the candidates.
class RayQuery final : public btDbvt::ICollide {
public:
    RayQuery(RayTrees& trees, const glm::vec3& origin, const glm::vec3& direction, float length,
             std::vector<RaycastHit>* all, const glm::vec3& box = glm::vec3(0.f))
        : trees(trees),
          origin(origin),
          direction(direction),
          length(length),
          all(all),
          box(box),
          swept(box != glm::vec3(0.f)) {}

    void Run(int layerMask) {
        btVector3 inverse;
        unsigned signs[3];
        for (int axis = 0; axis < 3; ++axis) {
            inverse[axis] = direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[axis];
            signs[axis] = inverse[axis] < 0.f;
        }
        const btVector3 from = ToBullet(origin);
        const btVector3 to = ToBullet(origin + direction * length);
        const btVector3 grow = ToBullet(box);
        for (auto layers = static_cast<std::uint32_t>(layerMask); layers != 0;
             layers &= layers - 1) {
            const btDbvt& tree = trees.Tree(static_cast<std::size_t>(std::countr_zero(layers)));
            if (tree.m_root) {
                tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, -grow, grow,
                                     trees.Stack(), *this);
            }
        }
    }

    void Process(const btDbvtNode* leaf) override {
        const PhysicsEntry& entry = trees.At(leaf->dataAsInt);
        float distance = 0.f;
        glm::vec3 normal(0.f);
        const float reach = all ? length : nearestDistance;
        const bool hit =
            swept ? entry.geometry.BoxCast(origin, box, direction, reach, distance, normal)
                  : entry.geometry.Raycast(origin, direction, reach, distance, normal);
        if (!hit) {
            return;
        }
        if (all) {
            all->push_back(
                {Ref<Collider>(entry.collider), origin + direction * distance, normal, distance});
        } else if (!nearest || distance < nearestDistance || entry.id < nearest->id) {
            nearest = &entry;
            nearestDistance = distance;
            nearestNormal = normal;
        }
    }

    RayTrees& trees;
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
    std::vector<RaycastHit>* all;
    glm::vec3 box;
    bool swept;
    const PhysicsEntry* nearest = nullptr;
    float nearestDistance = length;
    glm::vec3 nearestNormal{0.f};
};

}  // namespace

void RayTrees::Place(int slot) {
    PhysicsEntry& entry = entries.At(slot);
    const auto layer = static_cast<std::size_t>(entry.key.layer);
    if (!entry.rayLeaf) {
        entry.rayLeaf = trees[layer].insert(RayVolume(entry), nullptr);
        entry.rayLeaf->dataAsInt = slot;
        ++inserts[layer];
    } else if (entry.rayMoveIndex < 0) {
        entry.rayMoveIndex = static_cast<int>(moves[layer].size());
        moves[layer].push_back(slot);
    }
}

// Takes an entry off its layer's list of moves, the last one listed taking its place. Lists
// of layers no ray looks at are never emptied by a ray; pooled colliders that come and go
// on them would otherwise be listed again at every use.
void RayTrees::Unlist(PhysicsEntry& entry) {
    if (entry.rayMoveIndex < 0) {
        return;
    }
    std::vector<int>& listed = moves[static_cast<std::size_t>(entry.key.layer)];
    const int last = listed.back();
    // If the entry is itself the last one listed, these writes only touch its own place, which is
    // why its index is set to -1 after them.
    listed[static_cast<std::size_t>(entry.rayMoveIndex)] = last;
    entries.At(last).rayMoveIndex = entry.rayMoveIndex;
    listed.pop_back();
    entry.rayMoveIndex = -1;
}

void RayTrees::Remove(PhysicsEntry& entry) {
    // Unlisting comes first: a slot left in the list would make Tree update a leaf that no longer
    // exists.
    Unlist(entry);
    trees[static_cast<std::size_t>(entry.key.layer)].remove(entry.rayLeaf);
    entry.rayLeaf = nullptr;
}

const btDbvt& RayTrees::Tree(std::size_t layer) {
    for (const int slot : moves[layer]) {
        PhysicsEntry& entry = entries.At(slot);
        entry.rayMoveIndex = -1;
        btDbvtVolume volume = RayVolume(entry);
        trees[layer].update(entry.rayLeaf, volume);
    }
    moves[layer].clear();
    return trees[layer];
}

void RayTrees::Rebalance() {
    for (std::size_t layer = 0; layer < trees.size(); ++layer) {
        if (inserts[layer] > 0) {
            // The work follows the inserts since the last call: 10 new leaves give 40 passes, and
            // a layer without new leaves costs nothing.
            trees[layer].optimizeIncremental(kRebalancePasses * inserts[layer]);
            inserts[layer] = 0;
        }
    }
}

// Without a hit, distance comes back as reach and normal as zero, so callers must test the
// returned pointer.
const PhysicsEntry* RayTrees::Nearest(const glm::vec3& origin, const glm::vec3& direction,
                                      float reach, int layerMask, float& distance,
                                      glm::vec3& normal) {
    RayQuery query(*this, origin, direction, reach, nullptr);
    query.Run(layerMask);
    distance = query.nearestDistance;
    normal = query.nearestNormal;
    return query.nearest;
}

void RayTrees::All(const glm::vec3& origin, const glm::vec3& direction, float reach, int layerMask,
                   std::vector<RaycastHit>& hits, const glm::vec3& box) {
    RayQuery query(*this, origin, direction, reach, &hits, box);
    query.Run(layerMask);
}

}  // namespace engine
