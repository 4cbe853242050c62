/*
 * Fills the shop's weapon page when it starts, making one card from the template for each gun
 * after the first and handing it that gun's data.
 */
#include "game/popups/ShopWeapon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "game/level/GameManager.h"
#include "game/popups/ItemWeaponShop.h"

using namespace engine;

void ShopWeapon::Start() {
    Init();
}

// Five guns give four cards, and an empty or one-gun catalogue gives none. Nothing removes earlier
// cards, so a second call would append another set.
void ShopWeapon::Init() {
    gunData = GameManager::Instance().listGunData;
    if (!weaponShopItemPrefab) {
        Log::Error("ShopWeapon: no card template; the weapon page stays empty");
        return;
    }
    // The first gun is everyone's starting gun and gets no card.
    for (std::size_t i = 1; i < gunData.size(); ++i) {
        GameObject& card = weaponShopItemPrefab->Instantiate(itemParent.Get());
        if (ItemWeaponShop* item = card.GetComponentInChildren<ItemWeaponShop>(true)) {
            item->SetData(gunData[i]);
        } else {
            Log::Error("ShopWeapon: the card template has no ItemWeaponShop; gun " +
                       std::to_string(gunData[i].id) + " shows an empty card");
        }
    }
}
