/*
 * Shows how much of the current gun's upgrades is bought and switches to the next gun when the bar
 * fills. Init computes the fill afresh from the stored counters, while each Upgrade notification
 * adds a single share to it. A gun change arrives as UpgradeGun and leads back to Init.
 */
#include "game/upgrades/UpgradeBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace {

void ShowIcon(const Ref<Image>& image, const GunData& gun) {
    if (Image* shown = image.Get()) {
        shown->sprite = gun.image;
    }
}

}  // namespace

void UpgradeBar::Start() {
    Init();
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::Upgrade, {this, &UpgradeBar::OnUpgrade});
    hub.AddObserver(ObserverKey::UpgradeGun, {this, &UpgradeBar::OnUpgradeGun});
}

void UpgradeBar::OnDestroy() {
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::Upgrade, {this, &UpgradeBar::OnUpgrade});
    hub.RemoveObserver(ObserverKey::UpgradeGun, {this, &UpgradeBar::OnUpgradeGun});
}

void UpgradeBar::Init() {
    const int bought = Prefs::SAVEPOWERPROCESS() + Prefs::SAVECAPACITYPROCESS() +
                       Prefs::SAVEFIRERATEPROCESS() + Prefs::SAVEINCOMEPROCESS();
    // Each of the four kinds can be bought this many times: with 3 levels per kind there are 12
    // shares, and 5 bought levels fill 5/12 of the bar.
    const int buyable = Prefs::SAVEUPGRADEPROCESS() * 4;
    if (buyable > 0) {
        UpdateProcessBar(static_cast<float>(bought) / static_cast<float>(buyable));
    } else {
        Log::Warning(
            "UpgradeBar: no upgrade level can be bought for this gun; the bar stays empty");
        UpdateProcessBar(0.f);
    }
    SetIcon();
}

void UpgradeBar::OnUpgrade(ObserverData) {
    const int buyable = Prefs::SAVEUPGRADEPROCESS() * 4;
    if (buyable <= 0) {
        Log::Warning("UpgradeBar: no upgrade level can be bought for this gun; the bar stays put");
        return;
    }
    // One level's share, 1/12 in the case of 3 levels per kind. The guard above keeps the division
    // away from zero.
    IncreaseProcessBar(1.f / static_cast<float>(buyable));
}

void UpgradeBar::OnUpgradeGun(ObserverData) {
    Init();
}

void UpgradeBar::SetIcon() {
    const std::vector<GunData>& guns = GameManager::Instance().listGunData;
    if (guns.empty()) {
        Log::Warning("UpgradeBar: the gun list is empty; no gun icon to show");
        return;
    }
    const int last = static_cast<int>(guns.size()) - 1;
    const int gunId = Prefs::SAVEGUNID();
    // With 4 guns the last index is 3: id 2 shows guns 2 and 3, while id 3 or above shows the last
    // gun on both sides and no label.
    if (gunId < last) {
        // A negative stored id falls back to the first gun.
        const int current = std::max(gunId, 0);
        ShowIcon(currentGun, guns[current]);
        ShowIcon(nextGun, guns[current + 1]);
        if (Text* label = newGunText.Get()) {
            label->text = StringConst::NEW_GUN_TEXT;
        }
    } else {
        ShowIcon(currentGun, guns[last]);
        ShowIcon(nextGun, guns[last]);
        if (Text* label = newGunText.Get()) {
            label->text.clear();
        }
    }
}

void UpgradeBar::On100PercentProcessBar() {
    // The setter zeroes the level counters and publishes "Upgrade.Gun", which empties this bar.
    Prefs::SAVEGUNID(Prefs::SAVEGUNID() + 1);
    // The id is read again after the store, so the new gun is the one marked as owned.
    Prefs::SET_WEAPON_OWNED(Prefs::SAVEGUNID(), 1);
    SetIcon();
}
