#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

// A sprite (or, without one, a plain rectangle) tinted by the graphic's colour. A filled image
// shows only the part fillAmount gives of it, which makes bars, timers and masks.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    // Radial fills only.
    bool fillClockwise = true;
    // Draws the sprite as large as fits in the rectangle without stretching it.
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float value);

    // Where the picture goes in the object's rectangle (local, relative to the pivot): the
    // whole rectangle, or with preserveAspect the largest centred part of the sprite's shape.
    Rect DrawnRect() const;

private:
    float fillAmount = 1.f;
};

}  // namespace engine
