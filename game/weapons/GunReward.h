#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"

namespace engine {
class GameObject;
}

// The prize at the end of the track: shows the gun in use, and the player running into it
// wins the level.
class GunReward : public engine::Behaviour {
public:
    // One model per catalogue gun, in gun-id order.
    std::vector<engine::Ref<engine::GameObject>> listGun;
    int currentGunId = 0;

    void OnUpgradeGun(ObserverData data);
    // The reward popup has closed.
    void OnRewardEnd();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ShowCurrentGun();
};
