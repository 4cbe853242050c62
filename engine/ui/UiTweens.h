#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

// Tweens of UI values. Each tween's target is the element it changes, so Tween::Kill on a
// rectangle stops its moves and resizes, and destroying the element ends them quietly. The
// single-value tweens leave the element's other values free for others to change meanwhile.
class UiTweens {
public:
    static Tween AnchoredPosition(RectTransform& rect, const glm::vec2& to, float duration);
    static Tween AnchoredPositionX(RectTransform& rect, float x, float duration);
    static Tween SizeDelta(RectTransform& rect, const glm::vec2& to, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
    // The colour's alpha only.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
};

}  // namespace engine
