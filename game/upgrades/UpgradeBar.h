#pragma once

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/upgrades/ProcessBar.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The home screen's progress towards the next gun: every upgrade level bought moves it by one
// share, and once every kind is fully bought the next gun is selected and owned.
class UpgradeBar : public ProcessBar {
public:
    engine::Ref<engine::Image> currentGun;
    engine::Ref<engine::Image> nextGun;
    engine::Ref<engine::Text> newGunText;

    // Progress from the stored level counters, then the icons.
    void Init();
    void SetIcon();
    void On100PercentProcessBar() override;

    // Both ignore the payload.
    void OnUpgrade(ObserverData data);
    void OnUpgradeGun(ObserverData data);

protected:
    void Start() override;
    void OnDestroy() override;
};
