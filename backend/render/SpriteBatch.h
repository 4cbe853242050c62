#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "backend/render/TextLayout.h"

namespace backend {

class GlProgram;
class Texture;
struct FrameStats;

// Textured, tinted flat shapes drawn in the order they are added (later ones on top): UI
// images, glyphs, overlays. Shapes that follow each other with the same texture share one
// draw call. Blended; depth is tested only when asked (world-space UI), never written.
class SpriteBatch {
public:
    static std::unique_ptr<SpriteBatch> Create();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // `transform` takes positions to clip space: an orthographic screen projection for
    // overlays, the camera's view-projection for world space.
    void Begin(const glm::mat4& transform, bool depthTest, FrameStats& stats);
    // Corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Texture& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
                 glm::vec2 uvMax, const glm::vec4& colour);
    // An outline drawn as a fan around its first point, which must see every other point
    // (image fills, radial ones included).
    void AddPolygon(const Texture& texture, std::span<const glm::vec3> points,
                    std::span<const glm::vec2> uvs, const glm::vec4& colour);
    // Laid-out glyphs, from their rectangle's space through `toWorld`.
    void AddText(const Texture& atlas, std::span<const TextLayout::Quad> glyphs,
                 const glm::mat4& toWorld, const glm::vec4& colour);
    void End();

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };

    SpriteBatch(std::unique_ptr<GlProgram> program, unsigned int vertexArray,
                unsigned int vertexBuffer, unsigned int indexBuffer);
    void Use(const Texture& texture);
    void Flush();

    std::unique_ptr<GlProgram> program;
    int transformUniform;
    unsigned int vertexArray;
    unsigned int vertexBuffer;
    unsigned int indexBuffer;
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    const Texture* current = nullptr;
    FrameStats* stats = nullptr;
};

}  // namespace backend
