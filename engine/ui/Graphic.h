#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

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

    RectTransform* GetRectTransform() const;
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
