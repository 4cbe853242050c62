#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace backend {

// Where a debugging panel can sit over the game without hiding anything the player taps.
class OverlaySpot {
public:
    // The hit areas, in screen pixels, of the buttons of the current world's screen-space
    // canvases that a press can reach (not under a popup's scrim), less those covering most of
    // the screen (a tap-anywhere start, which nothing could keep clear of).
    static std::vector<engine::Rect> Controls();
    // The lower-left corner, in screen pixels, for a panel of `size` on a screen of `screen`:
    // the first of a fixed set of places along the left and then the right edge that meets no
    // control: the bottom corner (over the banner strip), then from a little below the middle
    // outwards; the bottom-left corner when all do.
    static glm::vec2 Find(glm::vec2 size, glm::vec2 screen,
                          const std::vector<engine::Rect>& controls);
};

}  // namespace backend
