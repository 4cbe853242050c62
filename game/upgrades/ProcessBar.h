#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/upgrades/IProcess.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A horizontal bar whose fill width shows a progress from 0 to 1. When the progress reaches 1
// the bar calls On100PercentProcessBar and starts again, keeping any excess.
class ProcessBar : public engine::Behaviour, public IProcess {
public:
    // Pictures at the two ends of the bar; art only.
    engine::Ref<engine::Image> startImage;
    engine::Ref<engine::Image> finishImage;
    // The fill, sized along its current anchors.
    engine::Ref<engine::RectTransform> processBar;
    // The whole bar: its width is a full fill.
    engine::Ref<engine::RectTransform> bar;

    void IncreaseProcessBar(float percent) override;
    virtual void UpdateProcessBar(float percent);
    // Nothing here; bars that mean something when full override it.
    void On100PercentProcessBar() override {}

private:
    // A progress within `tolerance` of 1 counts as full: sums of fractions such as 1/12 land
    // just below 1.
    void SetProcess(float percent, float tolerance);
    void ResizeFill();

    float currentProcessBarPercent = 0.f;
};
