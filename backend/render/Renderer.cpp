#include "backend/render/Renderer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <string>

#include "backend/render/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleModule.h"
#include "engine/render/RenderScene.h"

namespace backend {

std::unique_ptr<Renderer> Renderer::Create() {
    auto scene = SceneRenderer::Create();
    if (!scene) {
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(scene)));
}

Renderer::Renderer(std::unique_ptr<SceneRenderer> scene) : scene(std::move(scene)) {}

Renderer::~Renderer() = default;

void Renderer::Render(const engine::World& world, int width, int height) {
    stats = {};
    glViewport(0, 0, width, height);
    const auto* renderScene = world.FindModule<engine::RenderScene>();
    const engine::Camera* camera = renderScene ? renderScene->MainCamera() : nullptr;
    const glm::vec4 background = camera ? camera->backgroundColour : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) {
        if (!warnedNoCamera) {
            engine::Log::Warning("Renderer: no active camera; the 3D scene is not drawn");
            warnedNoCamera = true;
        }
    } else if (width > 0 && height > 0) {
        warnedNoCamera = false;
        scene->Draw(renderScene, world.FindModule<engine::ParticleModule>(), *camera,
                    static_cast<float>(width) / static_cast<float>(height), stats);
    }
    ReportGlErrors();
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
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace backend
