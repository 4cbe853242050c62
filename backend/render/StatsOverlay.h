#pragma once

#include <chrono>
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
    // `frame` holds what the frame has cost so far; the overlay's own draws are added to it.
    void Draw(SpriteBatch& sprites, const UiFont& font, const Texture& white, int width, int height,
              FrameStats& frame);

private:
    void Measure();

    std::chrono::steady_clock::time_point last{};
    // Smoothed, so the numbers can be read.
    double frameSeconds = 0.0;
    std::string text;
    std::vector<TextLayout::Quad> glyphs;
};

}  // namespace backend
