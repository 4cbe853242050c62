#include "game/upgrades/EffectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/SpareBuffers.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/Singleton.h"
#include "game/upgrades/FollowCamEffect.h"
#include "game/upgrades/Piece.h"
#include "game/weapons/Target.h"

using namespace engine;

namespace {

constexpr float kPieceRadius = 0.3f;

// Decals and pieces handed out to targets. The action left on a target names its object by a
// slot and the slot's generation: eight plain bytes fit in std::function's own storage, so a hit
// costs no allocation. The slot keeps the object's use as well: a piece that a crusher sent back
// to its pool, and that another target has since taken, belongs to that target now, and an
// action of the first one must leave it alone.
class SpawnedOnTargets {
public:
    struct Handle {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Handle Add(ItemPool& item) {
        if (free.empty()) {
            Reclaim();
        }
        if (free.empty()) {
            Grow();
        }
        const std::uint32_t index = free.back();
        free.pop_back();
        slots[index].item = &item;
        slots[index].use = item.Use();
        return {index, slots[index].generation};
    }

    // The object of a current handle, once; nullptr for a stale handle, a destroyed object or
    // one whose use it was has ended.
    ItemPool* Take(Handle handle) {
        if (handle.index >= slots.size() || slots[handle.index].generation != handle.generation) {
            return nullptr;
        }
        const Slot& slot = slots[handle.index];
        ItemPool* item = slot.item.Get();
        const bool sameUse = item && item->Use() == slot.use;
        Release(handle.index);
        return sameUse ? item : nullptr;
    }

private:
    struct Slot {
        Ref<ItemPool> item;
        std::uint32_t generation = 0;
        std::uint32_t use = 0;
    };

    void Release(std::uint32_t index) {
        slots[index].item.Reset();
        ++slots[index].generation;
        free.push_back(index);
    }

    // Doubling keeps the sweeps of Reclaim rare while the table warms up.
    void Grow() {
        const std::size_t added = std::max<std::size_t>(16, slots.size());
        for (std::size_t i = 0; i < added; ++i) {
            free.push_back(static_cast<std::uint32_t>(slots.size()));
            slots.emplace_back();
        }
    }

    // Targets destroyed with their decals still on them (the level ended) never run their
    // actions, and an object back in its pool is no longer theirs; such slots are taken back
    // before the table grows. Only called with every slot in use.
    void Reclaim() {
        for (std::uint32_t i = 0; i < slots.size(); ++i) {
            const ItemPool* item = slots[i].item.Get();
            if (!item || item->Use() != slots[i].use) {
                Release(i);
            }
        }
    }

    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

// Both standard libraries keep a trivially copyable functor of two pointers' size inline, and
// on 32-bit targets (the browser's) eight bytes are two pointers.
static_assert(std::is_trivially_copyable_v<SpawnedOnTargets::Handle> &&
              sizeof(SpawnedOnTargets::Handle) <= 2 * sizeof(void*));

// A target gathers one action per hole or piece. Its list takes its room from the storage that
// spent targets gave up, so that a new target does not grow a list of its own hit by hit.
std::vector<std::function<void()>>& ActionsOf(Target& target) {
    std::vector<std::function<void()>>& actions = target.onDisable;
    if (SpareBuffers<std::function<void()>>::IsFull(actions)) {
        Target::ActionStorage().Grow(actions);
    }
    return actions;
}

SpawnedOnTargets& Spawned() {
    return Singleton<SpawnedOnTargets>::Instance();
}

void PlayAt(const Ref<ParticleSystem>& effect, const glm::vec3& position,
            std::string_view missing) {
    ParticleSystem* system = effect.Get();
    if (!system) {
        Log::Warning(missing);
        return;
    }
    system->GetTransform().SetPosition(position);
    system->Play();
}

}  // namespace

void EffectManager::SpawnBulletDecal(const glm::vec3& position, Target& target) {
    ItemPoolManager* pool = bulletDecalPool.Get();
    ItemPool* decal = pool ? pool->GetInstance(nullptr) : nullptr;
    if (!decal) {
        Log::Warning("EffectManager: no bullet decal to leave (pool or template missing)");
        return;
    }
    decal->GetTransform().SetPosition(position);
    decal->GetTransform().SetParent(&target.GetTransform(), true);
    const SpawnedOnTargets::Handle handle = Spawned().Add(*decal);
    ActionsOf(target).emplace_back([handle] {
        if (ItemPool* spawned = Spawned().Take(handle)) {
            spawned->ReturnToPool();
        }
    });
}

void EffectManager::SpawnSpherePiece(const glm::vec3& position,
                                     const std::shared_ptr<Material>& mat, Target& target,
                                     int count) {
    ItemPoolManager* pool = spherePiecePool.Get();
    if (!pool && count > 0) {
        Log::Warning("EffectManager has no sphere piece pool; no piece breaks off");
        return;
    }
    for (int i = 0; i < count; ++i) {
        const float r = Random::Range(-1.f, 1.f);
        const int k = Random::Range(0, 2);
        const float h = std::sqrt(std::max(0.f, 1.f - r * r));
        ItemPool* item = pool->GetInstance(nullptr);
        Piece* piece = dynamic_cast<Piece*>(item);
        if (!piece) {
            Log::Warning("EffectManager: the sphere piece pool gave no Piece");
            if (item) {
                item->ReturnToPool();
            }
            return;
        }
        piece->GetTransform().SetPosition(
            {position.x + kPieceRadius * r,
             position.y + kPieceRadius * h * static_cast<float>(k - 1), position.z});
        piece->SlideRay = slideRay;
        piece->SetMaterial(mat);
        const SpawnedOnTargets::Handle handle = Spawned().Add(*piece);
        ActionsOf(target).emplace_back([handle] {
            if (auto* spawned = dynamic_cast<Piece*>(Spawned().Take(handle))) {
                spawned->FlyToRay();
            }
        });
    }
}

void EffectManager::PlayDirtyEffect(const glm::vec3& position) {
    PlayAt(dirtyEffect, position, "EffectManager has no dirt effect");
}

void EffectManager::PlayGreyDirtyEffect(const glm::vec3& position) {
    PlayAt(greyDirtyEffect, position, "EffectManager has no grey dirt effect");
}

void EffectManager::PlayHitSphereEffect(const glm::vec3& position) {
    PlayAt(hitSphereEffect, position, "EffectManager has no sphere hit effect");
}

void EffectManager::PlayBulletDisappearEffect(const glm::vec3& position) {
    PlayAt(bulletDisappearEffect, position, "EffectManager has no bullet disappear effect");
}

void EffectManager::PlayMoneyPackEffect(const glm::vec3& position) {
    PlayAt(moneyPackEffect, position, "EffectManager has no money pack effect");
}

void EffectManager::PlayBuffEffect(int id) {
    if (FollowCamEffect* buffs = followCamEffect.Get()) {
        buffs->PlayBuffEffect(id);
    } else {
        Log::Warning("EffectManager has no buff effects");
    }
}
