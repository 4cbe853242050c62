/*
 * Draws the UI's root canvases through one sprite batch, in two passes: world-space canvases with
 * the camera's projection and depth testing, screen canvases with a projection in pixels. Both
 * passes collect each canvas's graphics and turn images into textured outlines and texts into
 * glyph quads. They share the sprite textures, whose age is counted in frames that only DrawScreen
 * advances, so it should run once a frame even when no screen canvas exists.
 */
#include "backend/render/UiRenderer.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "backend/render/ImageGeometry.h"
#include "backend/render/SpriteBatch.h"
#include "backend/render/Texture.h"
#include "backend/render/UiFont.h"
#include "engine/render/Camera.h"
#include "engine/render/PoseHistory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace backend {

namespace {

// Sprites not drawn for this many frames lose their GPU copies.
constexpr long kSpriteIdleFrames = 600;

// Relies on the enum counting along the rows from upper left: value 5 is column 2, row 1, which
// gives {1, 0.5}, right and middle.
glm::vec2 AlignmentFractions(engine::Text::Alignment alignment) {
    const int index = static_cast<int>(alignment);
    // Rows upper, middle, lower; columns left, centre, right.
    return {0.5f * static_cast<float>(index % 3), 1.f - 0.5f * static_cast<float>(index / 3)};
}

}  // namespace

// Without a bold font, bold text uses the regular one; with neither, DrawText draws nothing.
UiRenderer::UiRenderer(SpriteBatch& sprites, const Texture& white, const UiFont* regular,
                       const UiFont* bold)
    : sprites(sprites), white(white), regular(regular), bold(bold ? bold : regular) {}

void UiRenderer::DrawWorld(const engine::Camera& camera, const engine::PoseHistory* poses,
                           float aspect, FrameStats& stats) {
    drawnPoses = poses;
    DrawCanvases(true,
                 camera.ProjectionMatrix(aspect) * engine::PoseHistory::DrawnView(poses, camera),
                 stats);
    // The history is held only for this pass: ToWorld reads it, and the null left here makes the
    // screen pass place its canvases without it.
    drawnPoses = nullptr;
}

void UiRenderer::DrawScreen(int width, int height, FrameStats& stats) {
    ++frame;
    DrawCanvases(false, glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height)),
                 stats);
    // Comes after drawing, so sprites used in this frame already carry its number and are kept.
    spriteTextures.ReleaseIdle(frame, kSpriteIdleFrames);
}

void UiRenderer::DrawCanvases(bool worldSpace, const glm::mat4& transform, FrameStats& stats) {
    using Mode = engine::Canvas::RenderMode;
    const auto canvases =
        engine::Canvas::RootCanvases(worldSpace ? Mode::WorldSpace : Mode::ScreenSpaceOverlay);
    if (canvases.empty()) {
        return;
    }
    sprites.Begin(transform, worldSpace, stats);
    for (const engine::Canvas* canvas : canvases) {
        // Emptied for each canvas, or the graphics of the canvases before would be drawn again.
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const engine::Graphic* graphic : graphics) {
            DrawGraphic(*graphic);
        }
    }
    sprites.End();
}

void UiRenderer::DrawGraphic(const engine::Graphic& graphic) {
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        DrawImage(*image);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        DrawText(*text);
    }
}

void UiRenderer::DrawImage(const engine::Image& image) {
    const engine::RectTransform* rect = image.GetRectTransform();
    const glm::vec4 colour = image.DrawColor();
    if (!rect || colour.a <= 0.f) {
        return;
    }
    // Leaving on an empty rectangle also keeps the division by its size below from dividing by
    // zero.
    const engine::Rect drawn = image.DrawnRect();
    if (drawn.width <= 0.f || drawn.height <= 0.f) {
        return;
    }
    outline.clear();
    ImageGeometry::Outline(drawn, image.type, image.fillMethod, image.fillOrigin,
                           image.fillClockwise, image.FillAmount(), outline);
    // With no sprite, or one without pixels, the white texture stands in and the tint alone gives
    // the colour.
    const Texture* picture = image.sprite ? spriteTextures.Get(*image.sprite, frame) : nullptr;
    const glm::mat4 toWorld = ToWorld(*rect);
    points.clear();
    uvs.clear();
    // Texture coordinates follow the point's place in the full rectangle, so a partly filled image
    // is cut off, not squeezed: a point 50 along a width of 200 gets u = 0.25, whatever the fill.
    for (const glm::vec2& p : outline) {
        points.push_back(glm::vec3(toWorld * glm::vec4(p, 0.f, 1.f)));
        uvs.push_back((p - drawn.Min()) / drawn.Size());
    }
    sprites.AddPolygon(picture ? *picture : white, points, uvs, colour);
}

void UiRenderer::DrawText(const engine::Text& text) {
    const UiFont* font = text.bold ? bold : regular;
    const engine::RectTransform* rect = text.GetRectTransform();
    const glm::vec4 colour = text.DrawColor();
    if (!font || !rect || text.text.empty() || colour.a <= 0.f) {
        return;
    }
    const engine::Rect area = rect->GetRect();
    glyphs.clear();
    // Best-fit text is not wrapped; it breaks only at its own newlines.
    TextLayout::Layout(font->Atlas(), text.text, static_cast<float>(text.DrawnFontSize()),
                       area.Min(), area.Size(), AlignmentFractions(text.alignment), !text.bestFit,
                       glyphs);
    sprites.AddText(font->Picture(), glyphs, ToWorld(*rect), colour);
}

glm::mat4 UiRenderer::ToWorld(const engine::RectTransform& rect) const {
    return engine::PoseHistory::DrawnMatrix(drawnPoses, rect);
}

}  // namespace backend
