/*
 * Stores the surface size and pushes it through the rectangles of the screen-space root canvases.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    if (newWidth < 1 || newHeight < 1) {
        Log::Warning("Screen size " + std::to_string(newWidth) + " x " + std::to_string(newHeight) +
                     " refused; keeping " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Stored before the layout, which reads Width and Height while placing each root, and before
    // the world check, so a size set without a world still holds.
    width = newWidth;
    height = newHeight;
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
