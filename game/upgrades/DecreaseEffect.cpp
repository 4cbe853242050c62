/*
 * Fills in a label and icon, places the element on the given counter and tweens it upwards, then
 * runs the callback and deactivates the object. Both rectangles are first given the same centre
 * anchor, so the counter's anchored position can be used directly for the label. The completion
 * handler runs after the call has returned, so it holds Refs and looks the objects up again.
 */
#include "game/upgrades/DecreaseEffect.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/NumberFormat.h"
#include "game/upgrades/RectAnchor.h"

using namespace engine;

namespace {

constexpr float kRiseHeight = 30.f;
constexpr float kRiseSeconds = 0.5f;

void ChangeAnchor(RectTransform& rect) {
    RectAnchor::KeepingLocalPosition(rect, glm::vec2(0.5f));
}

}  // namespace

// The lookup is repeated for as long as the Ref is empty, so callers must allow for null.
RectTransform* DecreaseEffect::rectTransform() {
    if (!_rectTransform) {
        _rectTransform = RectTransform::Of(GetGameObject());
    }
    return _rectTransform.Get();
}

void DecreaseEffect::PlayDecreaseEffect(ValueType type, float amount, RectTransform& start,
                                        std::function<void()> callback) {
    if (Text* label = decreaseAmountText.Get()) {
        // Halves round to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5
        // becomes 4.
        label->text = NumberFormat::Format("-{0}", std::nearbyint(amount));
    }
    const auto icon = static_cast<std::size_t>(type);
    if (Image* image = decreaseImage.Get(); image && icon < sprites.size()) {
        image->sprite = sprites[icon];
    } else if (icon >= sprites.size()) {
        Log::Warning("DecreaseEffect '" + GetGameObject().Name() + "' has no sprite for kind " +
                     std::to_string(icon));
    }
    RectTransform* rect = rectTransform();
    if (!rect) {
        Log::Warning("DecreaseEffect '" + GetGameObject().Name() +
                     "' is not a UI element; it cannot rise");
        // The callback still runs when nothing can be animated, so work the caller hung on it is
        // not lost.
        if (callback) {
            callback();
        }
        GetGameObject().SetActive(false);
        return;
    }
    ChangeAnchor(*rect);
    ChangeAnchor(start);
    // An earlier rise on this rectangle must stop first, or two tweens would both drive its
    // position.
    Tween::Kill(rect);
    const glm::vec2 origin = start.AnchoredPosition();
    rect->SetAnchoredPosition(origin);
    UiTweens::AnchoredPosition(*rect, origin + glm::vec2(0.f, kRiseHeight), kRiseSeconds)
        .SetEase(Ease::OutExpo)
        .OnComplete([self = Ref<DecreaseEffect>(this), counter = Ref<RectTransform>(start), origin,
                     callback = std::move(callback)] {
            if (callback) {
                callback();
            }
            // Looked up only after the callback, which may itself have destroyed this effect.
            DecreaseEffect* effect = self.Get();
            RectTransform* own = effect ? effect->rectTransform() : nullptr;
            if (!own) {
                return;
            }
            const RectTransform* from = counter.Get();
            // The counter may have moved during the rise, so its present position is preferred;
            // origin serves when it is gone.
            own->SetAnchoredPosition(from ? from->AnchoredPosition() : origin);
            effect->GetGameObject().SetActive(false);
        });
}
