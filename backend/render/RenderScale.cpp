#include "backend/render/RenderScale.h"

#include <algorithm>

namespace backend {

void RenderScale::SetRange(float lowest, float highest) {
    highest = std::clamp(highest, kFloor, 1.f);
    lowest = std::clamp(lowest, kFloor, highest);
    if (lowest == floor && highest == ceiling) {
        return;
    }
    floor = lowest;
    ceiling = highest;
    lowestUseful = floor;
    trialFrom.reset();
    SetScale(ceiling);
}

void RenderScale::AddFrame(double milliseconds) {
    if (milliseconds > slowMs) {
        ++slowFrames;
    }
    stretchMs += milliseconds;
    sinceChangeMs += milliseconds;
    ++sinceChangeFrames;
    // Slow enough already: lowered now, not at the stretch's end, so a raise too far costs a
    // frame or two rather than a whole stretch of them. A lowering on trial is judged on a
    // whole stretch.
    if (++frames == kStretch || (!trialFrom && slowFrames >= kSlowFramesToLower)) {
        EndStretch();
    }
}

void RenderScale::SetScale(float value) {
    scale = value;
    sinceChangeMs = 0.0;
    sinceChangeFrames = 0;
}

void RenderScale::EndStretch() {
    const bool slow = slowFrames >= kSlowFramesToLower;
    const bool calm = slowFrames == 0;
    const double meanMs = stretchMs / frames;
    frames = 0;
    slowFrames = 0;
    stretchMs = 0.0;
    if (trialFrom) {
        // Where drawing offscreen and stretching costs more than the pixels it saves (a
        // software rasteriser), lowering only makes frames slower: back, and no lower again.
        const float from = *trialFrom;
        trialFrom.reset();
        if (meanMs > trialBaseMs * kGainNeeded) {
            lowestUseful = from;
            SetScale(from);
            calmStretches = 0;
            return;
        }
    }
    if (slow) {
        if (justRaised) {
            calmNeeded = std::min(calmNeeded * 2, kMostCalmStretches);
        }
        const float lowered = std::max(std::max(floor, lowestUseful), scale * kLower);
        if (lowered < scale) {
            trialFrom = scale;
            trialBaseMs = sinceChangeMs / std::max(sinceChangeFrames, 1);
            SetScale(lowered);
        }
        calmStretches = 0;
        justRaised = false;
        return;
    }
    justRaised = false;
    calmStretches = calm ? calmStretches + 1 : 0;
    if (calmStretches >= calmNeeded && scale < ceiling) {
        SetScale(std::min(ceiling, scale * kRaise));
        calmStretches = 0;
        justRaised = true;
    }
}

}  // namespace backend
