#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GunData.h"
#include "game/core/Observer.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One gun on the shop's weapon page: its picture and bonuses, and a button that makes it the
// current gun once it is owned.
class ItemWeaponShop : public engine::Behaviour {
public:
    engine::Ref<engine::Image> weaponImage;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> fireRateText;
    engine::Ref<engine::Text> rangeText;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<engine::Text> SelectButtonText;
    int id = 0;
    GunData thisGunData;

    void SetData(const GunData& gunData);
    // Refreshes the card from the stored values; the payload is ignored.
    void InitData(ObserverData data);
    void SelectThis();

protected:
    void Start() override;
    void OnDestroy() override;
};
