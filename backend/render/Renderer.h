#pragma once

#include <memory>

#include "backend/render/FrameStats.h"

namespace engine {
class World;
}

namespace backend {

class SceneRenderer;

// Draws one frame of a world into the current GL context's default framebuffer: clears to
// the main camera's background, then the 3D scene as that camera sees it. Later layers (the
// UI) draw on top of the same depth buffer, so world-space labels can hide behind walls.
//
// Needs the context current for its whole life: make it after the window and destroy it
// before the window.
class Renderer {
public:
    // Null when the GPU refuses the shaders (logged).
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // width and height are the drawable size in pixels.
    void Render(const engine::World& world, int width, int height);
    const FrameStats& Stats() const { return stats; }

private:
    explicit Renderer(std::unique_ptr<SceneRenderer> scene);
    void ReportGlErrors();

    std::unique_ptr<SceneRenderer> scene;
    FrameStats stats;
    bool warnedNoCamera = false;
    bool warnedGlError = false;
};

}  // namespace backend
