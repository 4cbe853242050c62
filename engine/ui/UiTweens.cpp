/*
 * Each method wraps one value of an element in a getter and a setter and passes them to Tween::To
 * with the element's address, the end value and the duration. No start value is given here; the
 * getter is what supplies the current one.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The lambdas hold their element by reference: a tween never runs on a destroyed target.

Tween UiTweens::AnchoredPosition(RectTransform& rect, const glm::vec2& to, float duration) {
    return Tween::To(
        &rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](const glm::vec2& value) { rect.SetAnchoredPosition(value); }, to, duration);
}

Tween UiTweens::AnchoredPositionX(RectTransform& rect, float x, float duration) {
    return Tween::To(
        &rect, [&rect] { return rect.AnchoredPosition().x; },
        [&rect](const float& value) {
            // Y is read again at each write, so a y that other code sets during the tween is kept.
            // A y captured once at the start would undo such changes.
            rect.SetAnchoredPosition({value, rect.AnchoredPosition().y});
        },
        x, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, const glm::vec2& to, float duration) {
    return Tween::To(
        &rect, [&rect] { return rect.SizeDelta(); },
        [&rect](const glm::vec2& value) { rect.SetSizeDelta(value); }, to, duration);
}

Tween UiTweens::FillAmount(Image& image, float to, float duration) {
    return Tween::To(
        &image, [&image] { return image.FillAmount(); },
        [&image](const float& value) { image.SetFillAmount(value); }, to, duration);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tween::To(
        &graphic, [&graphic] { return graphic.color.a; },
        [&graphic](const float& value) { graphic.color.a = value; }, alpha, duration);
}

}  // namespace engine
