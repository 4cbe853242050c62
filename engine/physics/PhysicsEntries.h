#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsEntry.h"

struct btBroadphaseProxy;

namespace engine {

enum class PairKind { Trigger, Collision };

// The registered colliders by slot, and which of them may meet: the layer matrix and the
// rules for a pair of triggers or solids.
class PhysicsEntries {
public:
    PhysicsEntry& At(int slot) { return entries[static_cast<std::size_t>(slot)]; }
    const PhysicsEntry& At(int slot) const { return entries[static_cast<std::size_t>(slot)]; }
    const PhysicsEntry& Of(const btBroadphaseProxy* proxy) const;
    int Size() const { return static_cast<int>(entries.size()); }
    std::vector<PhysicsEntry>& All() { return entries; }

    int Allocate();
    void Free(int slot) { freeSlots.push_back(slot); }

    bool Ignored(int layerA, int layerB) const {
        return (ignoreMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
    }
    bool MeetsNothing(int layer) const {
        return ignoreMatrix[static_cast<std::size_t>(layer)] == ~std::uint32_t{0};
    }
    // Flips whether two valid layers ignore each other.
    void ToggleIgnored(int layerA, int layerB);

    // Whether two colliders meet, and how: through a trigger, or as solids of which at least
    // one is a dynamic body. Inline: the broadphase asks it of every pair it finds.
    bool KindOf(const PhysicsEntry& a, const PhysicsEntry& b, PairKind* kind) const {
        if (&a.collider->GetGameObject() == &b.collider->GetGameObject() ||
            Ignored(a.key.layer, b.key.layer)) {
            return false;
        }
        PairKind found = PairKind::Trigger;
        if (!a.key.trigger && !b.key.trigger) {
            if (!a.IsDynamic() && !b.IsDynamic()) {
                return false;
            }
            found = PairKind::Collision;
        }
        if (kind) {
            *kind = found;
        }
        return true;
    }

private:
    std::vector<PhysicsEntry> entries;
    std::vector<int> freeSlots;
    // Bit b of row a: layers a and b ignore each other.
    std::array<std::uint32_t, Layers::Count> ignoreMatrix{};
};

}  // namespace engine
