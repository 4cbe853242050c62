#include "engine/physics/PhysicsEntries.h"

#include <btBulletCollisionCommon.h>

namespace engine {

const PhysicsEntry& PhysicsEntries::Of(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return entries[static_cast<std::size_t>(object->getUserIndex())];
}

int PhysicsEntries::Allocate() {
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    entries.emplace_back();
    // Room for every slot to be freed at once, made here where the entry table grows anyway:
    // unregistering a collider mid-frame then never allocates.
    freeSlots.reserve(entries.capacity());
    return static_cast<int>(entries.size()) - 1;
}

void PhysicsEntries::ToggleIgnored(int layerA, int layerB) {
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    ignoreMatrix[a] ^= 1u << b;
    if (a != b) {
        ignoreMatrix[b] ^= 1u << a;
    }
}

}  // namespace engine
