/*
 * Rasterises shapes into a float buffer and turns the result into bytes for a sprite. Fill clips a
 * shape's bounds to the canvas and hands blocks to FillBlock, which skips, splits or fills them by
 * distance, with FillPixels working out partial coverage along edges; both end in PaintRun, which
 * does the blending. The buffer holds colour already multiplied by alpha, so layers combine by
 * plain sums in the order they are filled. Rgba divides the alpha out again, flips the rows and
 * lets Bleed colour the clear border.
 */
#include "content/sprites/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "content/sprites/SpriteMath.h"
#include "engine/ui/Sprite.h"

// The loops here touch every pixel of every sprite at start-up, in debug builds too, so they
// work on plain floats and bytes.

namespace content {

namespace {

// Pixels are judged in blocks from the block's centre distance: most blocks lie wholly
// inside or outside a shape and need no per-pixel work.
constexpr int blockSize = 16;
// Blocks on an edge are split down to this size; below it each pixel is asked by itself.
constexpr int finestBlock = 4;

[[gnu::always_inline]] inline std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

// The scale comes from the width alone and serves both axes: 200 by 100 pixels at 100 units wide
// gives 2 pixels per unit and a height of 50 units. `this->width` is the clamped member, whereas a
// bare `width` here would be the raw argument. The zeroed buffer is fully transparent.
SpriteCanvas::SpriteCanvas(int width, int height, float unitsWide)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      pixelsPerUnit(static_cast<float>(this->width) / std::max(unitsWide, 1e-3f)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4,
             0.f) {}

glm::vec2 SpriteCanvas::Units() const {
    return glm::vec2(width, height) / pixelsPerUnit;
}

glm::vec4 SpriteCanvas::PixelAt(int x, int y) const {
    const float* pixel = &pixels[Index(x, y)];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void SpriteCanvas::Fill(const SpriteShape& shape, const SpritePaint& paint, Blend blend,
                        float feather) {
    // The width of the soft edge in pixels, at least one so that sharp edges are still smoothed. A
    // feather of 3 units at 2 pixels per unit gives a ramp of 6 and a reach of 4; the reach widens
    // the bounds because half the ramp lies outside the shape.
    const float ramp = std::max(1.f, feather * pixelsPerUnit);
    const float reach = ramp * 0.5f + 1.f;
    const auto low = glm::ivec2(glm::floor(shape.Min() * pixelsPerUnit - reach));
    const auto high = glm::ivec2(glm::ceil(shape.Max() * pixelsPerUnit + reach));
    const Job job{shape, paint, blend, ramp};
    // Clipping here keeps every later index inside the buffer. For a shape wholly off the canvas
    // the ranges come out empty and the loops do nothing.
    const int left = std::max(low.x, 0);
    const int top = std::max(low.y, 0);
    const int right = std::min(high.x, width);
    const int bottom = std::min(high.y, height);
    for (int blockTop = top; blockTop < bottom; blockTop += blockSize) {
        for (int blockLeft = left; blockLeft < right; blockLeft += blockSize) {
            FillBlock(job, blockLeft, blockTop, std::min(blockLeft + blockSize, right),
                      std::min(blockTop + blockSize, bottom));
        }
    }
}

// Takes a position in pixels and returns the signed distance in ramp widths: -0.5 or less is fully
// covered, 0 is the edge, 0.5 or more is untouched. Dividing by the ramp lets the callers use the
// same limits for sharp and feathered fills.
[[gnu::always_inline]] inline float SpriteCanvas::Ramps(const Job& job, float x, float y) const {
    const float unitsPerPixel = 1.f / pixelsPerUnit;
    return job.shape.DistanceAt(glm::vec2(x * unitsPerPixel, y * unitsPerPixel)) * pixelsPerUnit /
           job.ramp;
}

// Expects a colour already multiplied by its alpha and blends it into `count` neighbouring pixels
// of one row. With colour (0.5, 0, 0, 0.5) at coverage 0.5 over opaque white, keep is 0.75 and the
// result is (1, 0.75, 0.75, 1).
void SpriteCanvas::PaintRun(float* pixel, int count, const glm::vec4& colour, float coverage,
                            Blend blend) {
    const float red = colour.r * coverage;
    const float green = colour.g * coverage;
    const float blue = colour.b * coverage;
    const float alpha = colour.a * coverage;
    const float keep = 1.f - alpha;
    float* const end = pixel + 4 * count;
    switch (blend) {
        case Blend::Over:
            for (; pixel != end; pixel += 4) {
                pixel[0] = red + pixel[0] * keep;
                pixel[1] = green + pixel[1] * keep;
                pixel[2] = blue + pixel[2] * keep;
                pixel[3] = alpha + pixel[3] * keep;
            }
            break;
        // Alpha is left out on purpose of the arithmetic: alpha * old + old * (1 - alpha) is just
        // the old alpha. Scaling the colour by it means empty pixels stay empty.
        case Blend::Atop:
            for (; pixel != end; pixel += 4) {
                pixel[0] = red * pixel[3] + pixel[0] * keep;
                pixel[1] = green * pixel[3] + pixel[1] * keep;
                pixel[2] = blue * pixel[3] + pixel[2] * keep;
            }
            break;
        case Blend::Erase:
            for (; pixel != end; pixel += 4) {
                pixel[0] *= keep;
                pixel[1] *= keep;
                pixel[2] *= keep;
                pixel[3] *= keep;
            }
            break;
    }
}

void SpriteCanvas::FillBlock(const Job& job, int left, int top, int right, int bottom) {
    // Judged from the block's centre: wholly outside, wholly inside, or split in four until
    // small enough to ask pixel by pixel, so mostly only pixels on an edge pay for a distance.
    const float radius =
        0.5f *
        spritemath::Length(static_cast<float>(right - left), static_cast<float>(bottom - top)) /
        job.ramp;
    const float distance = Ramps(job, 0.5f * static_cast<float>(left + right),
                                 0.5f * static_cast<float>(top + bottom));
    // The radius is half the block's diagonal, so this relies on the distance changing by no more
    // than the length moved. A 16 by 16 block with a ramp of 1 has radius 11.3 and is skipped once
    // its centre is about 11.8 pixels outside.
    if (distance - radius >= 0.5f) {
        return;
    }
    const bool wholly = distance + radius <= -0.5f;
    if (!wholly && right - left <= finestBlock && bottom - top <= finestBlock) {
        FillPixels(job, left, top, right, bottom);
        return;
    }
    if (!wholly) {
        // A side one pixel long is not divided, since its midpoint would round down to `left` or
        // `top` and create an empty half. The checks below then leave out the quarters that do not
        // exist.
        const int middleX = right - left > 1 ? (left + right) / 2 : right;
        const int middleY = bottom - top > 1 ? (top + bottom) / 2 : bottom;
        FillBlock(job, left, top, middleX, middleY);
        if (middleX < right) {
            FillBlock(job, middleX, top, right, middleY);
        }
        if (middleY < bottom) {
            FillBlock(job, left, middleY, middleX, bottom);
            if (middleX < right) {
                FillBlock(job, middleX, middleY, right, bottom);
            }
        }
        return;
    }
    const float unitsPerPixel = 1.f / pixelsPerUnit;
    const bool sameAlongRows = job.paint.SameAlongRows();
    for (int y = top; y < bottom; ++y) {
        const float centreY = (static_cast<float>(y) + 0.5f) * unitsPerPixel;
        float* pixel = &pixels[Index(left, y)];
        // Such a paint needs only one lookup per row, and the x passed to it does not matter.
        if (sameAlongRows) {
            PaintRun(pixel, right - left, job.paint.At(glm::vec2(0.f, centreY)), 1.f, job.blend);
            continue;
        }
        for (int x = left; x < right; ++x, pixel += 4) {
            const float centreX = (static_cast<float>(x) + 0.5f) * unitsPerPixel;
            PaintRun(pixel, 1, job.paint.At(glm::vec2(centreX, centreY)), 1.f, job.blend);
        }
    }
}

void SpriteCanvas::FillPixels(const Job& job, int left, int top, int right, int bottom) {
    const float unitsPerPixel = 1.f / pixelsPerUnit;
    for (int y = top; y < bottom; ++y) {
        const float centreY = static_cast<float>(y) + 0.5f;
        float* pixel = &pixels[Index(left, y)];
        for (int x = left; x < right; ++x, pixel += 4) {
            const float centreX = static_cast<float>(x) + 0.5f;
            // Turns distance into coverage: an edge through the pixel's centre gives 0.5, and with
            // a ramp of 1 a centre 0.25 pixels inside gives 0.75.
            const float coverage = spritemath::Clamp(0.5f - Ramps(job, centreX, centreY), 0.f, 1.f);
            if (coverage > 0.f) {
                PaintRun(pixel, 1,
                         job.paint.At(glm::vec2(centreX * unitsPerPixel, centreY * unitsPerPixel)),
                         coverage, job.blend);
            }
        }
    }
}

std::vector<std::uint8_t> SpriteCanvas::Rgba() const {
    std::vector<std::uint8_t> rgba(pixels.size(), 0);
    for (int y = 0; y < height; ++y) {
        const float* pixel = &pixels[Index(0, y)];
        // Canvas row 0 is the top of the picture and is written as the last row of the output.
        std::uint8_t* out = &rgba[Index(0, height - 1 - y)];
        for (int x = 0; x < width; ++x, pixel += 4, out += 4) {
            // Alpha this low would round to byte 0 anyway, and leaving early also avoids dividing
            // by zero below.
            if (pixel[3] <= 0.5f / 255.f) {
                continue;
            }
            const float unpremultiply = 1.f / pixel[3];
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = ToByte(pixel[channel] * unpremultiply);
            }
            out[3] = ToByte(pixel[3]);
        }
    }
    Bleed(rgba);
    return rgba;
}

// Without this, clear pixels would stay black, and texture filtering that mixes neighbours would
// draw a dark fringe around the sprite. Only the three colour channels are copied, so alpha
// remains 0 and the visible shape is unchanged.
void SpriteCanvas::Bleed(std::vector<std::uint8_t>& rgba) const {
    // Clear pixels beside the picture take the colour of a neighbour, first along rows from
    // the more opaque side, then along columns from what the rows gave (which reaches the
    // diagonals). Only opaque or row-coloured pixels pass colour on, so it spreads one pixel.
    enum : std::uint8_t { clear, fromRow, fromColumn };
    std::vector<std::uint8_t> bled(pixels.size() / 4, clear);
    const auto take = [&](std::size_t to, std::size_t from, std::uint8_t how) {
        for (int channel = 0; channel < 3; ++channel) {
            rgba[to + channel] = rgba[from + channel];
        }
        bled[to / 4] = how;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = Index(x, y);
            if (rgba[at + 3] != 0) {
                continue;
            }
            const int leftAlpha = x > 0 ? rgba[at - 4 + 3] : 0;
            const int rightAlpha = x + 1 < width ? rgba[at + 4 + 3] : 0;
            // Tests alpha, which borrowed colour never changes, so a pixel filled earlier in the
            // row cannot pass its colour along. On a tie the left neighbour wins.
            if (leftAlpha > 0 || rightAlpha > 0) {
                take(at, leftAlpha >= rightAlpha ? at - 4 : at + 4, fromRow);
            }
        }
    }
    // Pixels marked fromColumn are refused; otherwise the downward sweep would hand one colour on
    // from row to row to the bottom of the image.
    const auto passesOn = [&](std::size_t at) {
        return rgba[at + 3] != 0 || bled[at / 4] == fromRow;
    };
    const std::size_t row = Index(0, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = Index(x, y);
            if (rgba[at + 3] != 0 || bled[at / 4] != clear) {
                continue;
            }
            if (y > 0 && passesOn(at - row)) {
                take(at, at - row, fromColumn);
            } else if (y + 1 < height && passesOn(at + row)) {
                take(at, at + row, fromColumn);
            }
        }
    }
}

std::shared_ptr<engine::Sprite> SpriteCanvas::ToSprite(std::string name) const {
    return std::make_shared<engine::Sprite>(std::move(name), width, height, Rgba());
}

}  // namespace content
