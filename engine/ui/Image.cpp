/*
 * Clamps the fill fraction and fits the sprite's shape into the element's rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::SetFillAmount(float value) {
    // Written so that NaN fails the comparison and lands on 0.
    fillAmount = value > 0.f ? std::min(value, 1.f) : 0.f;
}

Rect Image::DrawnRect() const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) {
        return {};
    }
    const Rect rect = rectTransform->GetRect();
    // A sprite without area has to leave here, because the scale below divides by its size.
    if (!preserveAspect || !sprite || sprite->Size().x <= 0.f || sprite->Size().y <= 0.f) {
        return rect;
    }
    const glm::vec2 spriteSize = sprite->Size();
    // The tighter axis decides: a 50 x 50 sprite in a 200 x 100 rectangle gets min(4, 2) = 2 and
    // is drawn 100 x 100.
    const float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
    const glm::vec2 drawn = spriteSize * scale;
    const glm::vec2 min = rect.Center() - drawn * 0.5f;
    return {min.x, min.y, drawn.x, drawn.y};
}

}  // namespace engine
