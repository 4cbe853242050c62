#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "backend/render/SpriteTextures.h"
#include "backend/render/TextLayout.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class PoseHistory;
class RectTransform;
class Text;
}  // namespace engine

namespace backend {

class SpriteBatch;
class Texture;
class UiFont;
struct FrameStats;

// Draws the UI's canvases: world-space ones into the 3D scene (depth tested against it, so a
// label behind a wall is hidden), then screen-space ones over everything, in pixels. Canvases
// go by sorting order; inside one, parents before children and later siblings on top.
class UiRenderer {
public:
    // Fonts may be missing (texts are then left out); the bold one falls back to the regular.
    UiRenderer(SpriteBatch& sprites, const Texture& white, const UiFont* regular,
               const UiFont* bold);

    // World-space canvases, part of the 3D pass (at its resolution, against its depth); they
    // are drawn where the pose history blends them to (when there is one), like the objects
    // they hang on.
    void DrawWorld(const engine::Camera& camera, const engine::PoseHistory* poses, float aspect,
                   FrameStats& stats);
    // Screen-space canvases over everything, at the screen's full resolution; once a frame.
    void DrawScreen(int width, int height, FrameStats& stats);

private:
    void DrawCanvases(bool worldSpace, const glm::mat4& transform, FrameStats& stats);
    glm::mat4 ToWorld(const engine::RectTransform& rect) const;
    void DrawGraphic(const engine::Graphic& graphic);
    void DrawImage(const engine::Image& image);
    void DrawText(const engine::Text& text);

    SpriteBatch& sprites;
    const Texture& white;
    const UiFont* regular;
    const UiFont* bold;
    SpriteTextures spriteTextures;
    long frame = 0;
    // Of the canvases being drawn: null for screen space, which the fixed steps never move.
    const engine::PoseHistory* drawnPoses = nullptr;
    std::vector<engine::Graphic*> graphics;
    std::vector<glm::vec2> outline;
    std::vector<glm::vec3> points;
    std::vector<glm::vec2> uvs;
    std::vector<TextLayout::Quad> glyphs;
};

}  // namespace backend
