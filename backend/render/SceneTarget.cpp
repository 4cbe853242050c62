/*
 * Lets the 3D pass draw into a texture of a chosen size, then paints that texture over a rectangle
 * of the default framebuffer. Bind points drawing at the offscreen buffers, building them again
 * when the size differs; the scene is drawn next; StretchOnto then returns to framebuffer 0 and
 * draws the colour texture with the stretch program. All of it, destruction included, needs the GL
 * context current.
 */
#include "backend/render/SceneTarget.h"

#include <GLES3/gl3.h>

#include <utility>

#include "backend/render/GlProgram.h"
#include "backend/render/Viewport.h"

namespace backend {

namespace {

// One triangle that covers the viewport: corners (-1,-1), (3,-1), (-1,3).
constexpr const char* kStretchVertexShader = R"(#version 300 es
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    uv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// The corner at x = 3 has uv.x = 2, so uv.x reaches 1 at x = 1, the viewport's right edge: the
// visible part shows the picture exactly once.
constexpr const char* kStretchFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() {
    colour = texture(picture, uv);
}
)";

}  // namespace

std::unique_ptr<SceneTarget> SceneTarget::Create() {
    auto program = GlProgram::Build("scene stretch", kStretchVertexShader, kStretchFragmentShader);
    if (!program) {
        return nullptr;
    }
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    return std::unique_ptr<SceneTarget>(new SceneTarget(std::move(program), vertexArray));
}

SceneTarget::SceneTarget(std::unique_ptr<GlProgram> program, unsigned int vertexArray)
    : program(std::move(program)), vertexArray(vertexArray) {}

SceneTarget::~SceneTarget() {
    Release();
    glDeleteVertexArrays(1, &vertexArray);
}

// GL ignores the name 0 here, so this may run before anything was allocated. The zeroed size makes
// the next Bind to a real size build new buffers.
void SceneTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
    width = height = 0;
}

void SceneTarget::Bind(int newWidth, int newHeight) {
    if (newWidth != width || newHeight != height) {
        Release();
        width = newWidth;
        height = newHeight;
        glGenTextures(1, &colour);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, colour);
        // Storage made this way cannot be resized, hence a new texture for each size.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating, GL's default, would let the linear filter blend the opposite edge into the
        // border pixels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void SceneTarget::StretchOnto(const Viewport& view) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(view.x, view.y, view.width, view.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The scene pass leaves culling on with clockwise faces as the front; this triangle winds
    // counter-clockwise and would be dropped.
    glDisable(GL_CULL_FACE);
    program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    glUniform1i(program->Uniform("picture"), 0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace backend
