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
    scale = ceiling;
}

void RenderScale::AddFrame(double milliseconds) {
    if (milliseconds > slowMs) {
        ++slowFrames;
    }
    // Slow enough already: lowered now, not at the stretch's end, so a raise too far costs a
    // frame or two rather than a whole stretch of them.
    if (++frames == kStretch || slowFrames >= kSlowFramesToLower) {
        EndStretch();
    }
}

void RenderScale::EndStretch() {
    const bool slow = slowFrames >= kSlowFramesToLower;
    const bool calm = slowFrames == 0;
    frames = 0;
    slowFrames = 0;
    if (slow) {
        if (justRaised) {
            calmNeeded = std::min(calmNeeded * 2, kMostCalmStretches);
        }
        scale = std::max(floor, scale * kLower);
        calmStretches = 0;
        justRaised = false;
        return;
    }
    justRaised = false;
    calmStretches = calm ? calmStretches + 1 : 0;
    if (calmStretches >= calmNeeded && scale < ceiling) {
        scale = std::min(ceiling, scale * kRaise);
        calmStretches = 0;
        justRaised = true;
    }
}

}  // namespace backend
