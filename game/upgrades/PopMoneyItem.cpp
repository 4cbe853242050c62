#include "game/upgrades/PopMoneyItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

constexpr float kBurstSeconds = 0.3f;
constexpr float kFlightSeconds = 0.75f;

}  // namespace

RectTransform* PopMoneyItem::rect() {
    if (!_rect) {
        _rect = RectTransform::Of(GetGameObject());
    }
    return _rect.Get();
}

void PopMoneyItem::FlyToTarget(const glm::vec2& targetAnimation, const glm::vec2& target,
                               Callback<void()> action) {
    RectTransform* coin = rect();
    if (!coin) {
        Log::Warning("PopMoneyItem '" + GetGameObject().Name() +
                     "' is not a UI element; it cannot fly and is done at once");
        if (action) {
            action();
        }
        return;
    }
    UiTweens::AnchoredPosition(*coin, targetAnimation, kBurstSeconds).SetEase(Ease::OutExpo);
    // The second leg waits out the first and starts where the first one ends, so the flight
    // takes exactly the two durations whatever the frame rate.
    Tween flight = Tween::To<glm::vec2>(
                       coin, [targetAnimation] { return targetAnimation; },
                       [coin](const glm::vec2& value) { coin->SetAnchoredPosition(value); }, target,
                       kFlightSeconds)
                       .SetDelay(kBurstSeconds)
                       .SetEase(Ease::OutCubic);
    // The tween belongs to the coin, so its completion only runs while the coin is there.
    landings.push_back(std::move(action));
    flight.OnComplete([item = this] { item->Land(); });
}

void PopMoneyItem::Land() {
    Callback<void()> action = std::move(landings[nextLanding++]);
    if (nextLanding == landings.size()) {
        landings.clear();
        nextLanding = 0;
    }
    if (RectTransform* coin = rect()) {
        coin->GetGameObject().SetActive(false);
    }
    if (action) {
        action();
    }
}
