#pragma once

#include <memory>

namespace backend {

class GlProgram;
struct Viewport;

// An offscreen colour and depth buffer the 3D pass draws into at less than the screen's
// resolution, then stretched (filtered) over the game's rectangle of the default framebuffer,
// where the UI is drawn at full resolution on top. Stretched by drawing one triangle over the
// rectangle: software rasterisers (llvmpipe, SwiftShader) take a blit's scaling path at several
// times the cost of a textured draw.
class SceneTarget {
public:
    // Null when the stretching shader cannot be built (logged): the 3D pass stays full size.
    static std::unique_ptr<SceneTarget> Create();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Draws go here from now on, into `width` x `height` pixels; the buffers follow the size.
    void Bind(int width, int height);
    // Back to the default framebuffer, with the drawn picture filling `view` of it.
    void StretchOnto(const Viewport& view) const;

private:
    SceneTarget(std::unique_ptr<GlProgram> program, unsigned int vertexArray);
    void Release();

    std::unique_ptr<GlProgram> program;
    // Empty: the triangle's corners come from the vertex index.
    unsigned int vertexArray = 0;
    unsigned int framebuffer = 0;
    unsigned int colour = 0;
    unsigned int depth = 0;
    int width = 0;
    int height = 0;
};

}  // namespace backend
