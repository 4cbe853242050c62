#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    // Flips whether two valid layers ignore each other.
    void ToggleIgnored(int layerA, int layerB);

    // Whether two colliders meet, and how: through a trigger, or as solids of which at least
    // one is a dynamic body.
    bool KindOf(const PhysicsEntry& a, const PhysicsEntry& b, PairKind* kind) const;

private:
    std::vector<PhysicsEntry> entries;
    std::vector<int> freeSlots;
    // Bit b of row a: layers a and b ignore each other.
    std::array<std::uint32_t, Layers::Count> ignoreMatrix{};
};

}  // namespace engine
