#pragma once

#include <memory>

#include "backend/render/FrameStats.h"
#include "backend/render/RenderScale.h"
#include "backend/render/SceneTarget.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace backend {

class SceneRenderer;
struct Viewport;
class SpriteBatch;
class StatsOverlay;
class Texture;
class UiFont;
class UiRenderer;

// Draws one frame of a world into the current GL context's default framebuffer: clears to
// the main camera's background, draws the 3D scene as that camera sees it, the UI's
// world-space canvases into it (depth tested, so labels hide behind walls), the screen-space
// canvases over it, and the stats overlay on top when it is shown. The 3D pass (world-space
// canvases included) draws at the render scale, offscreen, and is stretched over the screen;
// the screen-space UI and its text are always drawn at full resolution.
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

    // The drawable's size in pixels; the game is drawn in its viewport (see Viewport), with
    // black bars around it. A frame kept as a picture leaves the stats overlay out
    // (`withOverlay` false): it shows the game, not the tool.
    void Render(const engine::World& world, int surfaceWidth, int surfaceHeight,
                bool withOverlay = true);
    // Counts of the last frame, the overlay included when shown.
    const FrameStats& Stats() const { return stats; }

    bool StatsVisible() const { return statsVisible; }
    void SetStatsVisible(bool visible) { statsVisible = visible; }
    void ToggleStats() { statsVisible = !statsVisible; }
    // What the stats overlay shows as the frame time: the frame loop's whole previous frame.
    void SetFrameTime(double milliseconds);
    // Asking the GPU for errors waits for it to finish the frame where the commands travel to
    // another process (a browser's WebGL, which logs its errors itself): there it is left out.
    void SetErrorChecks(bool on) { checkErrors = on; }

    // The frame time, whole, of each frame shown: it steers the render scale.
    void SteerScale(double frameMilliseconds) { scale.AddFrame(frameMilliseconds); }
    RenderScale& Scale() { return scale; }

private:
    Renderer(std::unique_ptr<SceneRenderer> scene, std::unique_ptr<SpriteBatch> sprites);
    // The camera the frame was drawn with, or null. Into the viewport set, at its resolution.
    const engine::Camera* DrawScene(const engine::World& world, float aspect);
    // The 3D pass, in `view` of the default framebuffer or, below full scale, offscreen.
    void Draw3d(const engine::World& world, const Viewport& view);
    void ReportGlErrors();

    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<SpriteBatch> sprites;
    std::unique_ptr<Texture> white;
    std::unique_ptr<UiFont> font;
    std::unique_ptr<UiFont> boldFont;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<StatsOverlay> overlay;
    RenderScale scale;
    // Null when it could not be made: the 3D pass then stays at full resolution.
    std::unique_ptr<SceneTarget> target;
    FrameStats stats;
    bool statsVisible = false;
    bool warnedNoCamera = false;
    bool warnedGlError = false;
    bool checkErrors = true;
};

}  // namespace backend
