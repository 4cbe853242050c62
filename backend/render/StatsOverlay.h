#pragma once

#include <string>
#include <vector>

#include "backend/render/FrameStats.h"
#include "backend/render/TextLayout.h"
#include "engine/ui/Rect.h"

namespace backend {

class SpriteBatch;
class Texture;
class UiFont;

// Frame rate and GPU counts in a small panel by an edge, for checking a scene's cost by eye;
// it keeps clear of the controls on screen (see OverlaySpot).
class StatsOverlay {
public:
    // The whole of the frame before, as the frame loop timed it (presenting included).
    void SetFrameTime(double milliseconds);
    // `frame` holds what the frame has cost so far; the overlay's own draws are added to it.
    // `keepClear` are the screen-pixel areas the panel must not cover.
    void Draw(SpriteBatch& sprites, const UiFont& font, const Texture& white, int width, int height,
              const std::vector<engine::Rect>& keepClear, FrameStats& frame);

private:
    // Smoothed, so the numbers can be read.
    double frameSeconds = 0.0;
    std::string text;
    std::vector<TextLayout::Quad> glyphs;
};

}  // namespace backend
