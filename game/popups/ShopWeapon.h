#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GunData.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

// The shop's weapon page: one card per gun of the catalogue but the first.
class ShopWeapon : public engine::Behaviour {
public:
    std::vector<GunData> gunData;
    // Builds a card whose root carries an ItemWeaponShop.
    std::shared_ptr<engine::Template> weaponShopItemPrefab;
    // Where the cards go (a scrolling list).
    engine::Ref<engine::Transform> itemParent;

    void Init();

protected:
    void Start() override;
};
