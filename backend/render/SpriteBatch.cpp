/*
 * Collects textured, tinted shapes in CPU arrays and draws them with one indexed call per run of
 * the same texture. Begin sets the transform and GL state, the Add methods append vertices and
 * indices, and Use flushes what is pending when the texture changes. End flushes the remainder and
 * restores part of the state. Shapes are drawn in the order they were added, so later ones blend
 * over earlier ones.
 */
#include "backend/render/SpriteBatch.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "backend/render/FrameStats.h"
#include "backend/render/GlProgram.h"
#include "backend/render/Texture.h"

namespace backend {

namespace {

// The three locations must match the attribute indices that Create sets up from the Vertex fields.
constexpr const char* kSpriteVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;

uniform mat4 transform;

out vec2 texcoord;
out vec4 tint;

void main() {
    texcoord = uv;
    tint = colour;
    gl_Position = transform * vec4(position, 1.0);
}
)";

// The texel is multiplied by the tint, so an opaque white texture yields the plain tint colour.
constexpr const char* kSpriteFragmentShader = R"(#version 300 es
precision mediump float;

in vec2 texcoord;
in vec4 tint;

uniform sampler2D picture;

out vec4 fragment;

void main() {
    fragment = texture(picture, texcoord) * tint;
}
)";

}  // namespace

std::unique_ptr<SpriteBatch> SpriteBatch::Create() {
    auto program = GlProgram::Build("sprites", kSpriteVertexShader, kSpriteFragmentShader);
    if (!program) {
        return nullptr;
    }
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Bound while the vertex array is, which records it; Flush can then fill and draw from the
    // index buffer by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return std::unique_ptr<SpriteBatch>(
        new SpriteBatch(std::move(program), vertexArray, vertexBuffer, indexBuffer));
}

SpriteBatch::SpriteBatch(std::unique_ptr<GlProgram> builtProgram, unsigned int vertexArray,
                         unsigned int vertexBuffer, unsigned int indexBuffer)
    : program(std::move(builtProgram)),
      transformUniform(program->Uniform("transform")),
      vertexArray(vertexArray),
      vertexBuffer(vertexBuffer),
      indexBuffer(indexBuffer) {
    // glUniform1i writes to the program in use, so Use comes first. The sampler's unit stays
    // stored in the program and needs setting only once.
    program->Use();
    glUniform1i(program->Uniform("picture"), 0);
}

SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

// The transform and depth choice apply to everything up to End, since drawing is deferred; a
// different transform needs its own Begin and End. The address of frameStats is kept until End, so
// it must live that long.
void SpriteBatch::Begin(const glm::mat4& transform, bool depthTest, FrameStats& frameStats) {
    stats = &frameStats;
    current = nullptr;
    vertices.clear();
    indices.clear();
    program->Use();
    glUniformMatrix4fv(transformUniform, 1, GL_FALSE, glm::value_ptr(transform));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Quads and polygons may be wound either way, and SceneRenderer::Draw leaves culling on.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void SpriteBatch::AddQuad(const Texture& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
                          glm::vec2 uvMax, const glm::vec4& colour) {
    // Must run before first is read: a texture change flushes and empties vertices, and an index
    // taken earlier would point past the new batch.
    Use(texture);
    const auto first = static_cast<unsigned int>(vertices.size());
    vertices.push_back({corners[0], {uvMin.x, uvMin.y}, colour});
    vertices.push_back({corners[1], {uvMin.x, uvMax.y}, colour});
    vertices.push_back({corners[2], {uvMax.x, uvMax.y}, colour});
    vertices.push_back({corners[3], {uvMax.x, uvMin.y}, colour});
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // edge in order. A second quad in a batch has first = 4 and adds 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SpriteBatch::AddPolygon(const Texture& texture, std::span<const glm::vec3> points,
                             std::span<const glm::vec2> uvs, const glm::vec4& colour) {
    if (points.size() < 3 || uvs.size() != points.size()) {
        return;
    }
    Use(texture);
    const auto first = static_cast<unsigned int>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices.push_back({points[i], uvs[i], colour});
    }
    // A fan around the first point: five points give 0-1-2, 0-2-3 and 0-3-4, offset by first. This
    // covers the outline correctly when it is convex.
    for (unsigned int i = 1; i + 1 < points.size(); ++i) {
        indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
}

void SpriteBatch::AddText(const Texture& atlas, std::span<const TextLayout::Quad> glyphs,
                          const glm::mat4& toWorld, const glm::vec4& colour) {
    for (const TextLayout::Quad& glyph : glyphs) {
        // Corners are transformed here on the CPU, so texts with different matrices can share one
        // draw. The resulting w is dropped, which suits affine matrices.
        const auto at = [&](float x, float y) {
            return glm::vec3(toWorld * glm::vec4(x, y, 0, 1));
        };
        const glm::vec3 corners[4] = {at(glyph.min.x, glyph.min.y), at(glyph.min.x, glyph.max.y),
                                      at(glyph.max.x, glyph.max.y), at(glyph.max.x, glyph.min.y)};
        // The atlas's rows run top-down while glyph quads run bottom-up.
        AddQuad(atlas, corners, {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y},
                colour);
    }
}

void SpriteBatch::End() {
    // Comes before the state changes below, because the pending shapes still need blending on and
    // depth writes off.
    Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats = nullptr;
}

void SpriteBatch::Use(const Texture& texture) {
    // Compares addresses, not contents. Adding shapes with textures A, B, A costs three draws,
    // while A, A, B costs two. The texture must stay alive until its shapes are flushed.
    if (current != &texture) {
        Flush();
        current = &texture;
    }
}

void SpriteBatch::Flush() {
    // The first Use after Begin arrives here with nothing collected.
    if (indices.empty() || !current) {
        return;
    }
    current->Bind();
    // Must precede the index upload, since the element buffer target belongs to the bound vertex
    // array; the array buffer target does not and is bound separately.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    if (stats) {
        ++stats->drawCalls;
        stats->triangles += static_cast<int>(indices.size() / 3);
    }
    // Both are emptied together, so the next batch's indices count from 0 again, matching a vertex
    // buffer that is refilled from its start.
    vertices.clear();
    indices.clear();
}

}  // namespace backend
