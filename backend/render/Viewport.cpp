/*
 * Clamps a surface's shape between the widest and tallest allowed, then centres the result.
 */
#include "backend/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace backend {

Viewport Viewport::Fit(int surfaceWidth, int surfaceHeight) {
    const int width = std::max(1, surfaceWidth);
    const int height = std::max(1, surfaceHeight);
    Viewport view;
    view.width = width;
    view.height = height;
    // Within a pixel of a shape that is filled: no one-pixel bar from rounding.
    const int widestWidth = static_cast<int>(std::lround(static_cast<float>(height) * kAspect));
    const int tallestHeight =
        static_cast<int>(std::lround(static_cast<float>(width) / kTallestAspect));
    // A 1920 x 1080 surface gives a widestWidth of 608, so x becomes 656 and the full height
    // stays.
    if (widestWidth < width - 1) {
        view.width = widestWidth;
    } else if (tallestHeight < height - 1) {
        // At 1000 x 3000 this is 2400, leaving y at 300.
        view.height = std::max(1, tallestHeight);
    }
    view.x = (width - view.width) / 2;
    view.y = (height - view.height) / 2;
    return view;
}

}  // namespace backend
