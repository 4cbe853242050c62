#include "game/track/ProcessTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void ProcessTarget::IncreaseProcessBar(float percent) {
    currentProcessBarPercent += percent;
    if (currentProcessBarPercent >= 1.f) {
        // One call however many times the bar went round: only the fraction carries over.
        On100PercentProcessBar();
        currentProcessBarPercent -= std::trunc(currentProcessBarPercent);
    }
}

void ProcessTarget::FixedUpdate() {
    if (currentProcessBarPercent <= 0.f) {
        return;
    }
    // Stops at empty rather than drifting below it, where the bar would get a negative width.
    currentProcessBarPercent =
        std::max(0.f, currentProcessBarPercent - decreaseSpeed * Time::fixedDeltaTime);
    if (processBar && bar) {
        processBar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                              currentProcessBarPercent * bar->GetRect().width);
    }
}

void ProcessTarget::On100PercentProcessBar() {}
