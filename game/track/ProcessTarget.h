#pragma once

#include "engine/core/Ref.h"
#include "game/upgrades/IProcess.h"
#include "game/weapons/Target.h"

namespace engine {
class RectTransform;
}

// A target with a fill bar that hits raise and time drains.
class ProcessTarget : public Target, public IProcess {
public:
    engine::Ref<engine::RectTransform> processBar;
    // The full bar: its width is the fill's maximum.
    engine::Ref<engine::RectTransform> bar;
    // 1 means full.
    float currentProcessBarPercent = 0.f;
    // Fill lost per second.
    float decreaseSpeed = 0.1f;

    void IncreaseProcessBar(float percent) override;
    void On100PercentProcessBar() override;

protected:
    // Drains the fill and sizes the bar to it.
    void FixedUpdate() override;
};
