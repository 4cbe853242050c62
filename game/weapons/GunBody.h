#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

// One gun model of the catalogue: its look (plain or skin), its muzzle points and the extra
// barrels that slide in as the cylinder's capacity grows.
class GunBody : public engine::Behaviour {
public:
    // The object's own renderer, looked up on first use.
    engine::MeshRenderer* meshRenderer();

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    // Indexed by skin state: 0 plain, 1 skin.
    std::vector<std::shared_ptr<engine::Material>> listMaterial;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> spawnPointChildren1;
    engine::Ref<engine::Transform> spawnPointChildren2;
    engine::Ref<engine::Transform> nong2;
    engine::Ref<engine::Transform> nong3;
    engine::Ref<engine::Transform> nong2Start;
    engine::Ref<engine::Transform> nong2End;
    engine::Ref<engine::Transform> nong3Start;
    engine::Ref<engine::Transform> nong3End;

    void SetMaterial(int id);
    // Barrel 1 is the second barrel; any other index the third.
    void AddGunBarrel(int barrelIndex, float time);
    void AddGunBarrel(int barrelIndex, engine::Transform* start, engine::Transform* end,
                      float time);
};
