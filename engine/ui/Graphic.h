#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rectangle: the base of images and texts. Graphics
// are what the pointer hits; an element without one cannot be pressed.
class Graphic : public Behaviour {
public:
    // RGBA, 0..1.
    glm::vec4 color{1.f};
    // Off: the pointer passes through to whatever lies beneath.
    bool raycastTarget = true;
    // Moves the edges of the area the pointer hits, in the element's own units, without
    // changing what is drawn: left, bottom, right, top; negative values grow the area (a
    // finger-sized target round a small button), positive ones shrink it.
    glm::vec4 raycastPadding{0.f};

    RectTransform* GetRectTransform() const;
    // The area the pointer hits: the rectangle moved by raycastPadding, in its own space.
    Rect RaycastRect() const;
    bool RaycastContains(const glm::vec2& screenPx) const;
    // The nearest canvas at or above this graphic, or nullptr.
    Canvas* GetCanvas() const;

    // Multiplies the colour without touching it; buttons show their state through it.
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    // The colour to draw with: colour × tint, with the alpha of the enclosing canvas groups.
    glm::vec4 DrawColor() const;

protected:
    void Awake() override;

private:
    glm::vec4 tint{1.f};
};

}  // namespace engine
