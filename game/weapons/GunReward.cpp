/*
 * Shows the model of the saved gun as a prize and reports the level complete when the player's
 * collider enters it. Start shows the model and subscribes to gun upgrades; each upgrade hides the
 * old model and shows the one now saved, with currentGunId remembering which is on. OnDestroy
 * removes the same callback.
 */
#include "game/weapons/GunReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/core/Accessory.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/level/MainScreen.h"
#include "game/weapons/Catalogue.h"

using namespace engine;

void GunReward::Start() {
    ShowCurrentGun();
    Observer::Instance().AddObserver(ObserverKey::UpgradeGun,
                                     Observer::CallBackObserver(this, &GunReward::OnUpgradeGun));
}

void GunReward::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverKey::UpgradeGun,
                                        Observer::CallBackObserver(this, &GunReward::OnUpgradeGun));
}

void GunReward::OnUpgradeGun(ObserverData) {
    // Hide first: ShowCurrentGun overwrites currentGunId, and the old model would then stay
    // visible beside the new one.
    if (currentGunId >= 0 && currentGunId < static_cast<int>(listGun.size())) {
        if (GameObject* shown = listGun[currentGunId].Get()) {
            shown->SetActive(false);
        }
    }
    ShowCurrentGun();
}

void GunReward::ShowCurrentGun() {
    // A negative saved id counts as 0, so -1 is looked up as 0.
    const int index = Catalogue::Index(std::max(Prefs::SAVEGUNID(), 0),
                                       static_cast<int>(listGun.size()), "GunReward.listGun");
    if (index < 0) {
        return;
    }
    currentGunId = index;
    if (GameObject* model = listGun[currentGunId].Get()) {
        model->SetActive(true);
    }
}

void GunReward::OnTriggerEnter(Collider& other) {
    // A level lost at a pedestal in the same step is not won as well.
    if (other.GetGameObject().Layer() != Layers::NameToLayer("Player") ||
        GameManager::Instance().IsLevelOver()) {
        return;
    }
    PersistentValue::Instance().CountGameLose = 0;
    // The popup may close after this object is gone, so the callback holds a Ref and does nothing
    // once that yields null.
    Ref<GunReward> self(this);
    const auto rewardEnd = [self] {
        if (GunReward* reward = self.Get()) {
            reward->OnRewardEnd();
        }
    };
    if (MainScreen* screen = MainScreen::Current()) {
        screen->ShowPopUpReward(Accessory::SKIN, rewardEnd);
    } else {
        Log::Warning("GunReward: no main screen to offer the skin");
    }
    // Sent even without a main screen, so listeners still learn of the win.
    Observer::Instance().Notify(ObserverKey::CompleteGame, true);
}

void GunReward::OnRewardEnd() {
    if (MainScreen* screen = MainScreen::Current()) {
        screen->ShowPopUpComplete();
    }
}
