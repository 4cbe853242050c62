/*
 * Fits the game's shape into a surface by comparing the surface's width with the width its height
 * calls for. A 1920 x 1080 surface calls for 608, leaving bars of 656 on each side; 1080 x 2400
 * gets a height of 1920 and bars of 240.
 */
#include "backend/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace backend {

Viewport Viewport::Fit(int surfaceWidth, int surfaceHeight) {
    // A surface of size zero still yields a viewport of at least one pixel.
    const int width = std::max(1, surfaceWidth);
    const int height = std::max(1, surfaceHeight);
    Viewport view;
    // Within a pixel of the shape already: no one-pixel bar from rounding.
    const int widthForHeight = static_cast<int>(std::lround(static_cast<float>(height) * kAspect));
    if (std::abs(widthForHeight - width) <= 1) {
        view.width = width;
        view.height = height;
    } else if (widthForHeight < width) {
        view.width = widthForHeight;
        view.height = height;
    } else {
        view.width = width;
        view.height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / kAspect)));
    }
    view.x = (width - view.width) / 2;
    view.y = (height - view.height) / 2;
    return view;
}

}  // namespace backend
