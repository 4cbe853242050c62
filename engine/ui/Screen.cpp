/*
 * Holds the screen's size and safe insets as static state and, when either is set, has the root
 * overlay canvases lay themselves out again.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The part of `length` between two insets; insets that would cross meet in the middle.
void Span(float length, float lowInset, float highInset, float& from, float& size) {
    const float low = std::max(0.f, lowInset);
    const float high = std::max(0.f, highInset);
    if (low + high >= length) {
        // Crossing insets share the length in proportion: 900 and 300 on a length of 960 meet at
        // 720, with size 0. The small floor keeps the divisor above zero.
        from = length * low / std::max(low + high, 1e-6f);
        size = 0.f;
        return;
    }
    from = low;
    size = length - low - high;
}

}  // namespace

void Screen::SetSize(int newWidth, int newHeight) {
    if (newWidth < 1 || newHeight < 1) {
        Log::Warning("Screen size " + std::to_string(newWidth) + " x " + std::to_string(newHeight) +
                     " refused; keeping " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Stored before the relayout, because RectTransform reads the size back from here while
    // placing a canvas root.
    width = newWidth;
    height = newHeight;
    RelayoutCanvases();
}

Rect Screen::SafeArea() {
    Rect area;
    Span(static_cast<float>(width), insetLeft, insetRight, area.x, area.width);
    Span(static_cast<float>(height), insetBottom, insetTop, area.y, area.height);
    return area;
}

void Screen::SetSafeInsets(float left, float bottom, float right, float top) {
    insetLeft = left;
    insetBottom = bottom;
    insetRight = right;
    insetTop = top;
    RelayoutCanvases();
}

void Screen::RelayoutCanvases() {
    // The size can be set before a world exists; canvas roots placed later read the stored values.
    if (!World::HasCurrent()) {
        return;
    }
    // Inactive canvases catch up by themselves when they are next read.
    for (Canvas* canvas : Canvas::RootCanvases(Canvas::RenderMode::ScreenSpaceOverlay)) {
        if (RectTransform* rect = canvas->GetRectTransform()) {
            rect->ForceUpdate();
        }
    }
}

}  // namespace engine
