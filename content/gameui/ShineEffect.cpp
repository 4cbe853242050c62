/*
 * Drives one image's alpha as half a sine wave at the start of each period.
 */
#include "content/gameui/ShineEffect.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace content {

using namespace engine;

void ShineEffect::OnDisable() {
    SetAlpha(0.f);
}

void ShineEffect::Update() {
    if (periodSeconds <= 0.f || flashSeconds <= 0.f) {
        return;
    }
    const float phase = std::fmod(Time::unscaledTime, periodSeconds);
    // With the defaults, alpha climbs from 0 to 0.45 at 0.3 s, returns to 0 at 0.6 s and rests
    // until 1.8 s.
    const float flash =
        phase < flashSeconds ? std::sin(std::numbers::pi_v<float> * phase / flashSeconds) : 0.f;
    SetAlpha(peakAlpha * flash);
}

void ShineEffect::SetAlpha(float alpha) {
    if (Image* image = glare.Get()) {
        image->color.a = alpha;
    }
}

}  // namespace content
