#pragma once

#include <memory>

#include "backend/render/FrameStats.h"

namespace engine {
class World;
}

namespace backend {

class SceneRenderer;
class SpriteBatch;
class StatsOverlay;
class Texture;
class UiFont;

// Draws one frame of a world into the current GL context's default framebuffer: clears to
// the main camera's background, then the 3D scene as that camera sees it, then the flat layers
// on top (the stats overlay; the UI's canvases). Flat layers share the scene's depth buffer,
// so world-space labels can hide behind walls.
//
// Needs the context current for its whole life: make it after the window and destroy it
// before the window.
class Renderer {
public:
    // Null when the GPU refuses the shaders (logged). Without the font, text is left out.
    static std::unique_ptr<Renderer> Create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // width and height are the drawable size in pixels.
    void Render(const engine::World& world, int width, int height);
    // Counts of the last frame, the overlay included when shown.
    const FrameStats& Stats() const { return stats; }

    bool StatsVisible() const { return statsVisible; }
    void SetStatsVisible(bool visible) { statsVisible = visible; }
    void ToggleStats() { statsVisible = !statsVisible; }

private:
    Renderer(std::unique_ptr<SceneRenderer> scene, std::unique_ptr<SpriteBatch> sprites);
    void DrawScene(const engine::World& world, int width, int height);
    void ReportGlErrors();

    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<SpriteBatch> sprites;
    std::unique_ptr<Texture> white;
    std::unique_ptr<UiFont> font;
    std::unique_ptr<StatsOverlay> overlay;
    FrameStats stats;
    bool statsVisible = false;
    bool warnedNoCamera = false;
    bool warnedGlError = false;
};

}  // namespace backend
