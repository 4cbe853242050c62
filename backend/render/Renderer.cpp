/*
 * Draws a frame in layers: black bars where the surface is larger than the game's rectangle, the
 * 3D pass with the world-space canvases, then the screen-space UI and the stats overlay. The 3D
 * pass goes either straight into that rectangle or, below full scale, into an offscreen target
 * that is stretched over it afterwards. Viewport and scissor are GL state shared by these steps,
 * so each step sets what it needs and the frame ends with the scissor test off. One stats struct
 * is cleared at the start and handed through the passes.
 */
#include "backend/render/Renderer.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "backend/render/OverlaySpot.h"
#include "backend/render/SceneRenderer.h"
#include "backend/render/SpriteBatch.h"
#include "backend/render/StatsOverlay.h"
#include "backend/render/Texture.h"
#include "backend/render/UiFont.h"
#include "backend/render/UiRenderer.h"
#include "backend/render/Viewport.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleModule.h"
#include "engine/render/PoseHistory.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Font.h"

namespace backend {

std::unique_ptr<Renderer> Renderer::Create() {
    auto scene = SceneRenderer::Create();
    auto sprites = SpriteBatch::Create();
    if (!scene || !sprites) {
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(scene), std::move(sprites)));
}

Renderer::Renderer(std::unique_ptr<SceneRenderer> scene, std::unique_ptr<SpriteBatch> sprites)
    : scene(std::move(scene)),
      sprites(std::move(sprites)),
      font(UiFont::Load(engine::Font::Regular())),
      boldFont(UiFont::Load(engine::Font::Bold())),
      overlay(std::make_unique<StatsOverlay>()),
      target(SceneTarget::Create()) {
    // Untextured shapes sample this, so every flat shape goes through the one shader.
    const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    white = Texture::Create(1, 1, opaqueWhite);
    // Goes through the member because the parameter of the same name has been moved from and is
    // null. Built last, since it needs the white texture, and declared after what it refers to, so
    // it is destroyed first.
    ui = std::make_unique<UiRenderer>(*this->sprites, *white, font.get(), boldFont.get());
}

// Defined here, where the types held by unique_ptr are complete; the header only forward-declares
// most of them.
Renderer::~Renderer() = default;

void Renderer::SetFrameTime(double milliseconds) {
    overlay->SetFrameTime(milliseconds);
}

void Renderer::Render(const engine::World& world, int surfaceWidth, int surfaceHeight,
                      bool withOverlay) {
    stats = {};
    const Viewport view = Viewport::Fit(surfaceWidth, surfaceHeight);
    // The bars around the game's rectangle; a surface of the game's own shape has none, and a
    // software rasteriser would pay for clearing it twice.
    glDisable(GL_SCISSOR_TEST);
    if (view.width != surfaceWidth || view.height != surfaceHeight) {
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Draw3d(world, view);
    // Set again because the 3D pass may have left the offscreen target's viewport behind.
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    const int width = view.width;
    const int height = view.height;
    ui->DrawScreen(width, height, stats);
    if (statsVisible && withOverlay && font) {
        overlay->Draw(*sprites, *font, *white, width, height, OverlaySpot::Controls(), stats);
    }
    glDisable(GL_SCISSOR_TEST);
    if (checkErrors) {
        ReportGlErrors();
    }
}

void Renderer::Draw3d(const engine::World& world, const Viewport& view) {
    // Taken from the full view, not the rounded scene size, so rounding cannot shift the
    // projection.
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    // For example, a 540 by 960 view at scale 0.85 gives 459 by 816.
    const int sceneWidth = static_cast<int>(std::lround(view.width * scale.Value()));
    const int sceneHeight = static_cast<int>(std::lround(view.height * scale.Value()));
    const bool scaled = target && sceneWidth < view.width && sceneWidth > 0 && sceneHeight > 0;
    if (scaled) {
        target->Bind(sceneWidth, sceneHeight);
    } else {
        // glClear ignores the viewport but obeys the scissor box: without it the camera's
        // background would paint over the bars.
        glViewport(view.x, view.y, view.width, view.height);
        glScissor(view.x, view.y, view.width, view.height);
        glEnable(GL_SCISSOR_TEST);
    }
    const engine::Camera* camera = DrawScene(world, aspect);
    if (camera) {
        ui->DrawWorld(*camera, world.FindModule<engine::PoseHistory>(), aspect, stats);
    }
    glDisable(GL_SCISSOR_TEST);
    if (scaled) {
        target->StretchOnto(view);
    }
}

const engine::Camera* Renderer::DrawScene(const engine::World& world, float aspect) {
    const auto* renderScene = world.FindModule<engine::RenderScene>();
    const engine::Camera* camera = renderScene ? renderScene->MainCamera() : nullptr;
    const glm::vec4 background = camera ? camera->backgroundColour : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear leaves depth untouched while depth writes are masked, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        if (!warnedNoCamera) {
            engine::Log::Warning("Renderer: no active camera; the 3D scene is not drawn");
            warnedNoCamera = true;
        }
        return nullptr;
    }
    // Rearms the warning, so each loss of the camera is logged once rather than every frame.
    warnedNoCamera = false;
    scene->Draw(renderScene, world.FindModule<engine::ParticleModule>(),
                world.FindModule<engine::PoseHistory>(), *camera, aspect, stats);
    return camera;
}

void Renderer::ReportGlErrors() {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR || warnedGlError) {
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    engine::Log::Error(std::string("Renderer: GL error ") + code +
                       " while drawing (reported once)");
    warnedGlError = true;
    // GL can hold several error flags and returns one per call; the rest are drained here.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace backend
