/*
 * Puts the shared static clock back to its starting values, which would otherwise carry over
 * between worlds.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = 0.f;
    fixedDeltaTime = 0.02f;
    tickDeltaTime = 1.0 / 60.0;
    timeScale = 1.f;
    frameCount = 0;
    timeAsDouble = unscaledTimeAsDouble = 0.0;
    inFixedStep = false;
}

}  // namespace engine
