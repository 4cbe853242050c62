/*
 * Animates its own RectTransform from the clock; pulse, sway and spin are independent, and any may
 * be combined.
 */
#include "content/gameui/UiMotion.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace content {

using namespace engine;

void UiMotion::Start() {
    if (const RectTransform* rect = RectTransform::Of(GetGameObject())) {
        origin = rect->AnchoredPosition();
    }
}

void UiMotion::Update() {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    // A period of zero or less stops the spin as well.
    if (!rect || periodSeconds <= 0.f) {
        return;
    }
    const float wave =
        std::sin(2.f * std::numbers::pi_v<float> * Time::unscaledTime / periodSeconds);
    // A motion left at zero writes nothing, so the element keeps its own scale, position or
    // rotation.
    if (pulse != 0.f) {
        rect->SetLocalScale(glm::vec3(1.f + pulse * wave));
    }
    if (sway != 0.f) {
        rect->SetAnchoredPosition(origin + glm::vec2(sway * wave, 0.f));
    }
    if (spinTurnsPerSecond != 0.f) {
        // Wrapped at 360 so the angle stays small however long it runs.
        spin = std::fmod(spin + 360.f * spinTurnsPerSecond * Time::unscaledDeltaTime, 360.f);
        rect->SetLocalEulerAngles({0.f, 0.f, spin});
    }
}

}  // namespace content
