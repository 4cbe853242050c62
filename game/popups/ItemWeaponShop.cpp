/*
 * Shows one gun as a shop card and lets the player make it the current gun. SetData stores the
 * record and draws the card; the UpgradeGun event draws it again through the same InitData, which
 * reads ownership and selection afresh from the stored preferences.
 */
#include "game/popups/ItemWeaponShop.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

std::string Bonus(const std::string& label, float value) {
    return label + " +" + NumberFormat::General(value);
}

}  // namespace

void ItemWeaponShop::Start() {
    if (Button* button = SelectButton.Get()) {
        button->onClick.AddListener([this] { SelectThis(); });
    }
    // The card registers its own address, so OnDestroy must remove the same object and method pair
    // before the card is gone.
    Observer::Instance().AddObserver(ObserverKey::UpgradeGun, {this, &ItemWeaponShop::InitData});
}

void ItemWeaponShop::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverKey::UpgradeGun, {this, &ItemWeaponShop::InitData});
}

void ItemWeaponShop::SetData(const GunData& gunData) {
    thisGunData = gunData;
    InitData(std::nullopt);
}

void ItemWeaponShop::InitData(ObserverData) {
    // Set before the preference lookups below, which ask about this id.
    id = thisGunData.id;
    if (Image* image = weaponImage.Get()) {
        image->sprite = thisGunData.image;
    }
    Text::Write(powerText, Bonus(StringConst::SAVEPOWER, thisGunData.dame));
    Text::Write(fireRateText, Bonus(StringConst::SAVEFIRERATE, thisGunData.fireRate));
    Text::Write(rangeText, Bonus(StringConst::PROPTYPE[0], thisGunData.bulletDistance));
    const bool owned = Prefs::GET_WEAPON_OWNED(id) == 1;
    const bool selected = Prefs::SAVEGUNID() == id;
    if (Button* button = SelectButton.Get()) {
        // A gun not owned hides the button. An owned gun shows it, greyed out if it is the current
        // one and clickable otherwise.
        button->SetInteractable(!selected);
        button->GetGameObject().SetActive(owned);
    }
    Text::Write(SelectButtonText, selected ? StringConst::SELECTED_TEXT : StringConst::SELECT_TEXT);
}

void ItemWeaponShop::SelectThis() {
    // The setter publishes the gun change, which refreshes every card, this one included.
    Prefs::SAVEGUNID(id);
    // Matches what InitData sets for a selected gun.
    if (Button* button = SelectButton.Get()) {
        button->SetInteractable(false);
    }
    Text::Write(SelectButtonText, StringConst::SELECTED_TEXT);
}
