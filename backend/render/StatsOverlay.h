#pragma once

#include <string>
#include <vector>

#include "backend/render/FrameStats.h"
#include "backend/render/TextLayout.h"

namespace backend {

class SpriteBatch;
class Texture;
class UiFont;

// Frame rate and GPU counts low in the left corner, for checking a scene's cost by eye.
class StatsOverlay {
public:
    // The whole of the frame before, as the frame loop timed it (presenting included).
    void SetFrameTime(double milliseconds);
    // `frame` holds what the frame has cost so far; the overlay's own draws are added to it.
    void Draw(SpriteBatch& sprites, const UiFont& font, const Texture& white, int width, int height,
              FrameStats& frame);

private:
    // Smoothed, so the numbers can be read.
    double frameSeconds = 0.0;
    std::string text;
    std::vector<TextLayout::Quad> glyphs;
};

}  // namespace backend
