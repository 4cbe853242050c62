/*
 * Keeps one progress value and draws it as the width of the fill. The two public setters differ
 * only in how they reach the new value and in their tolerance; both go through SetProcess, which
 * calls the full-bar hook, works out what carries on and then resizes the fill.
 */
#include "game/upgrades/ProcessBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void ProcessBar::IncreaseProcessBar(float percent) {
    SetProcess(currentProcessBarPercent + percent, 0.001f);
}

void ProcessBar::UpdateProcessBar(float percent) {
    SetProcess(percent, 0.0001f);
}

void ProcessBar::SetProcess(float percent, float tolerance) {
    currentProcessBarPercent = percent;
    if (currentProcessBarPercent >= 1.f || std::abs(currentProcessBarPercent - 1.f) <= tolerance) {
        // The hook may re-enter SetProcess, so the field is read afresh afterwards: an untouched
        // 1.25 leaves 0.25.
        On100PercentProcessBar();
        // The reaction may have set a new progress (a new gun starts at 0); only what is still
        // over a whole bar carries on.
        currentProcessBarPercent =
            currentProcessBarPercent < 1.f ? 0.f : currentProcessBarPercent - 1.f;
    }
    ResizeFill();
}

void ProcessBar::ResizeFill() {
    RectTransform* fill = processBar.Get();
    RectTransform* whole = bar.Get();
    if (!fill || !whole) {
        Log::Warning("ProcessBar '" + GetGameObject().Name() +
                     "' has no fill or bar rectangle; the progress is not shown");
        return;
    }
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    currentProcessBarPercent * whole->GetRect().width);
}
