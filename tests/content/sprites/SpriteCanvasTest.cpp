/*
 * Draws simple shapes on small canvases and checks the pixels, the exported bytes and the sprite
 * made from them. Shapes are placed in drawing units with y downwards, and the canvas scales them
 * by its pixel width over its width in units. Colours are held premultiplied by alpha while
 * drawing, and Rgba turns them into straight alpha with the bottom row first. The expected values
 * in the tests switch between these two forms accordingly.
 */
#include "content/sprites/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Sprite.h"

using content::SpriteCanvas;
using content::SpritePaint;
using content::SpriteShape;
using Blend = SpriteCanvas::Blend;
using V = glm::vec2;

namespace {

const glm::vec4 red{1.f, 0.f, 0.f, 1.f};
const glm::vec4 blue{0.f, 0.f, 1.f, 1.f};

// Each pixel's alpha is the share of it that is covered, so for an opaque paint the sum is the
// shape's area in pixels.
float TotalAlpha(const SpriteCanvas& canvas) {
    float total = 0.f;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            total += canvas.PixelAt(x, y).a;
        }
    }
    return total;
}

// One byte of the exported picture, whose rows run from the bottom up.
int Byte(const std::vector<std::uint8_t>& rgba, int width, int x, int rowFromBottom, int channel) {
    // Four bytes to a pixel: in a picture 8 wide, x 3 on row 7 with channel 1 is byte (7 * 8 + 3)
    // * 4 + 1 = 237.
    return rgba[(static_cast<std::size_t>(rowFromBottom) * width + x) * 4 + channel];
}

TEST(SpriteCanvasTest, DiscIsSolidInsideClearOutsideAndSoftOnItsEdge) {
    // Two pixels per unit: the disc is 40 pixels across.
    SpriteCanvas canvas(64, 64, 32.f);
    canvas.Fill(SpriteShape::Disc({16, 16}, 10.25f), red);
    EXPECT_EQ(canvas.PixelAt(32, 32), red);
    EXPECT_EQ(canvas.PixelAt(2, 2), glm::vec4(0.f));
    // This pixel's centre lies on the rim.
    const float edge = canvas.PixelAt(32 + 20, 32).a;
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
    EXPECT_NEAR(TotalAlpha(canvas), std::numbers::pi_v<float> * 20.5f * 20.5f, 3.f);
}

// Judging blocks at once must give exactly what asking every pixel would.
TEST(SpriteCanvasTest, BlocksPaintWhatEachPixelWouldAlone) {
    const SpriteShape shape = SpriteShape::Star({50, 50}, 45.f, 18.f, 7, 10.f)
                                  .Minus(SpriteShape::Disc({50, 50}, 8.f))
                                  .Plus(SpriteShape::Line({5, 95}, {95, 70}, 3.f));
    for (float feather : {0.f, 6.f}) {
        // A hundred pixels for a hundred units makes one pixel one unit, so the shape can be asked
        // for its distance at pixel centres without scaling.
        SpriteCanvas canvas(100, 90, 100.f);
        canvas.Fill(shape, glm::vec4(1.f), Blend::Over, feather);
        // The edge ramp is centred on the outline and at least one pixel wide. With a feather of
        // 6, alpha is 1 from three units inside, 0.5 on the outline and 0 from three units
        // outside.
        const float ramp = std::max(1.f, feather);
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const float distance = shape.DistanceAt({x + 0.5f, y + 0.5f});
                const float expected = std::clamp(0.5f - distance / ramp, 0.f, 1.f);
                ASSERT_NEAR(canvas.PixelAt(x, y).a, expected, 1e-5f)
                    << "feather " << feather << " at " << x << ", " << y;
            }
        }
    }
}

TEST(SpriteCanvasTest, BlendModes) {
    const SpriteShape left = SpriteShape::Box({0, 0}, {5, 10});
    // Reaches one unit past the canvas on each side, so no pixel falls on its soft edge and the
    // blend results come out exact.
    const SpriteShape all = SpriteShape::Box({-1, -1}, {11, 11});
    SpriteCanvas canvas(10, 10, 10.f);
    canvas.Fill(left, red);
    // Atop colours only what is there and leaves its alpha alone.
    canvas.Fill(all, glm::vec4(0.f, 0.f, 1.f, 0.5f), Blend::Atop);
    // Half blue over full red gives half of each. The right half was empty, so it stays clear.
    EXPECT_EQ(canvas.PixelAt(2, 5), glm::vec4(0.5f, 0.f, 0.5f, 1.f));
    EXPECT_EQ(canvas.PixelAt(7, 5), glm::vec4(0.f));
    // Over a half-transparent paint keeps half of what was under it.
    canvas.Fill(all, glm::vec4(0.f, 1.f, 0.f, 0.5f));
    EXPECT_EQ(canvas.PixelAt(2, 5), glm::vec4(0.25f, 0.5f, 0.25f, 1.f));
    // Premultiplied: green at half alpha is stored as 0.5, not 1.
    EXPECT_EQ(canvas.PixelAt(7, 5), glm::vec4(0.f, 0.5f, 0.f, 0.5f));
    // Erasing with a half-opaque paint halves everything.
    canvas.Fill(all, glm::vec4(1.f, 1.f, 1.f, 0.5f), Blend::Erase);
    // The paint is white, yet no white appears: erasing uses its alpha and scales colour and alpha
    // alike.
    EXPECT_EQ(canvas.PixelAt(7, 5), glm::vec4(0.f, 0.25f, 0.f, 0.25f));
}

TEST(SpriteCanvasTest, ExportsStraightAlphaBottomRowFirst) {
    SpriteCanvas canvas(8, 8, 8.f);
    // The top half in drawing units, which run downwards.
    canvas.Fill(SpriteShape::Box({-1, -1}, {9, 4}), glm::vec4(1.f, 0.5f, 0.f, 0.5f));
    const std::vector<std::uint8_t> rgba = canvas.Rgba();
    ASSERT_EQ(rgba.size(), 8u * 8u * 4u);
    // Held as (0.5, 0.25, 0, 0.5) and divided by alpha on export, which brings back 1 and 0.5, or
    // 255 and 128. Row 7 is the top of the drawing and row 0 the bottom, where nothing was
    // painted.
    EXPECT_EQ(Byte(rgba, 8, 3, 7, 0), 255);
    EXPECT_EQ(Byte(rgba, 8, 3, 7, 1), 128);
    EXPECT_EQ(Byte(rgba, 8, 3, 7, 3), 128);
    EXPECT_EQ(Byte(rgba, 8, 3, 0, 3), 0);
}

TEST(SpriteCanvasTest, ClearPixelsBesideThePictureTakeItsColour) {
    SpriteCanvas canvas(12, 12, 12.f);
    canvas.Fill(SpriteShape::Box({4, 4}, {8, 8}), blue);
    const std::vector<std::uint8_t> rgba = canvas.Rgba();
    // Rows from the bottom: drawing row 3 (just above the box) is exported row 8.
    for (auto [x, row] : {std::pair{5, 8}, std::pair{3, 8}, std::pair{3, 5}, std::pair{8, 3}}) {
        EXPECT_EQ(Byte(rgba, 12, x, row, 3), 0) << x << ", " << row;
        EXPECT_EQ(Byte(rgba, 12, x, row, 2), 255) << x << ", " << row;
    }
    // Two pixels away nothing has spread.
    EXPECT_EQ(Byte(rgba, 12, 5, 9, 2), 0);
    EXPECT_EQ(Byte(rgba, 12, 1, 5, 2), 0);
}

TEST(SpriteCanvasTest, ToSpriteCarriesNameSizeAndPixels) {
    SpriteCanvas canvas(16, 8, 32.f);
    // Two units per pixel across 16 pixels gives 32, and the same scale makes the 8 rows 16 units
    // high.
    EXPECT_EQ(canvas.Units(), V(32.f, 16.f));
    canvas.Fill(SpriteShape::Disc({16, 8}, 4.f), red);
    const auto sprite = canvas.ToSprite("dot");
    EXPECT_EQ(sprite->Name(), "dot");
    EXPECT_EQ(sprite->PixelWidth(), 16);
    EXPECT_EQ(sprite->PixelHeight(), 8);
    EXPECT_EQ(sprite->Pixels(), canvas.Rgba());
}

TEST(SpritePaintTest, GradientsBlendPremultipliedAndClampAtTheirEnds) {
    const SpritePaint linear =
        SpritePaint::Linear({0, 0}, red, {10, 0}, glm::vec4(0.f, 0.f, 1.f, 0.f));
    EXPECT_EQ(linear.At({-5, 3}), red);
    // Halfway along, with y ignored because the gradient runs along x. The clear end counts as all
    // zeros once premultiplied, so none of its blue shows in the middle.
    EXPECT_EQ(linear.At({5, 9}), glm::vec4(0.5f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(linear.At({20, 0}), glm::vec4(0.f));
    const SpritePaint radial = SpritePaint::Radial({0, 0}, 4.f, blue, red);
    EXPECT_EQ(radial.At({0, 2}), glm::vec4(0.5f, 0.f, 0.5f, 1.f));
    EXPECT_EQ(radial.At({9, 9}), red);
    EXPECT_EQ(SpritePaint(glm::vec4(1.f, 1.f, 1.f, 0.25f)).At({3, 3}), glm::vec4(0.25f));
    EXPECT_EQ(SpritePaint::Hex(0xFF8000), glm::vec4(1.f, 128.f / 255.f, 0.f, 1.f));
}

}  // namespace
