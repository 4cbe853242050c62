#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/sprites/SpritePaint.h"
#include "content/sprites/SpriteShape.h"

namespace engine {
class Sprite;
}

namespace content {

// A small RGBA picture that shapes are painted onto, anti-aliased from their distance fields.
// Drawing uses units of the art's own grid (y down, `unitsWide` across the width), so a
// picture can be drawn at any pixel size from the same numbers.
class SpriteCanvas {
public:
    enum class Blend {
        Over,   // paints on top
        Atop,   // paints only where the picture already is, keeping its alpha (shading)
        Erase,  // cuts the shape out, as far as the paint is opaque
    };

    SpriteCanvas(int width, int height, float unitsWide);

    // `feather` (units) softens the edge into a blur that wide, for glows and shadows.
    void Fill(const SpriteShape& shape, const SpritePaint& paint, Blend blend = Blend::Over,
              float feather = 0.f);

    int Width() const { return width; }
    int Height() const { return height; }
    // The picture's size in drawing units.
    glm::vec2 Units() const;
    // The pre-multiplied colour of a pixel, rows from the top.
    glm::vec4 PixelAt(int x, int y) const;

    // Straight-alpha RGBA8 rows from the bottom up, as sprites hold them. Transparent pixels
    // next to the picture take its colour so linear filtering leaves no dark fringe.
    std::vector<std::uint8_t> Rgba() const;
    std::shared_ptr<engine::Sprite> ToSprite(std::string name) const;

private:
    // Of a pixel's first float (or byte, in exported pictures).
    [[gnu::always_inline]] std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               4;
    }
    // One fill on its way: the shape, how to paint it, and the width of its edge in pixels.
    struct Job {
        const SpriteShape& shape;
        const SpritePaint& paint;
        Blend blend;
        float ramp;
    };

    // The shape's distance at a pixel position, in edge widths.
    float Ramps(const Job& job, float x, float y) const;
    void FillBlock(const Job& job, int left, int top, int right, int bottom);
    void FillPixels(const Job& job, int left, int top, int right, int bottom);
    // Blends one colour into `count` pixels in a row.
    void PaintRun(float* pixel, int count, const glm::vec4& colour, float coverage, Blend blend);
    void Bleed(std::vector<std::uint8_t>& rgba) const;

    int width;
    int height;
    float pixelsPerUnit;
    // Pre-multiplied RGBA floats, rows from the top.
    std::vector<float> pixels;
};

}  // namespace content
