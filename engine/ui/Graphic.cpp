/*
 * Answers where a graphic can be hit and in what colour it is drawn, taking the rectangle from the
 * object's RectTransform and the group alpha from its CanvasGroups.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Rect Graphic::RaycastRect() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) {
        return {};
    }
    const Rect drawn = rect->GetRect();
    // A 100 x 40 rectangle with a padding of -10 on each side becomes 120 x 60. Padding wider than
    // the rectangle gives a negative size, which contains no point.
    return Rect::MinMax(drawn.Min() + glm::vec2(raycastPadding.x, raycastPadding.y),
                        drawn.Max() - glm::vec2(raycastPadding.z, raycastPadding.w));
}

bool Graphic::RaycastContains(const glm::vec2& screenPx) const {
    const RectTransform* rect = GetRectTransform();
    return rect && RaycastRect().Contains(rect->ScreenPointToLocal(screenPx));
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 drawn = color * tint;
    // Groups fade only the alpha; red, green and blue stay colour times tint.
    drawn.a *= CanvasGroup::GroupAlpha(GetTransform());
    return drawn;
}

void Graphic::Awake() {
    if (!GetRectTransform()) {
        Log::Error("UI graphic on '" + GetGameObject().Name() +
                   "' needs a RectTransform; it is neither drawn nor hit");
    }
}

}  // namespace engine
