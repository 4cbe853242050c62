// Cost of drawing typical crowds of the game on this machine's GPU (llvmpipe in CI), window
// or not: SDL_VIDEODRIVER falls back to offscreen when there is no display.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;

// Holds what one benchmark draws. It is built before the timed loop, which keeps set-up cost out
// of the figures. When no window or GL context can be had, the renderer stays null and Run reports
// it.
struct Stage {
    Stage() {
        // Has to happen before the window opens, since SDL picks its driver when its video side
        // starts. A driver already chosen in the environment stays in force.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        window = backend::Window::Open({.vsync = false});
        renderer = window ? backend::Renderer::Create() : nullptr;
        GameObject& camera = GameObject::Create("Camera");
        camera.GetTransform().SetPosition({0, 6, -10});
        camera.GetTransform().SetEulerAngles({25, 0, 0});
        camera.AddComponent<Camera>();
        GameObject::Create("Sun").AddComponent<Light>();
    }

    // A grid of `count` objects in front of the camera, each with its own material, as pooled
    // bullets and track pieces are.
    void Fill(int count, std::shared_ptr<const Mesh> mesh, float size) {
        // 40 columns 0.2 apart, 20 rows 0.25 apart, then a new layer 2 units deeper after 800
        // items. Item 999 is column 39, row 4, layer 1, so it sits at (3.8, 1.2, 6).
        for (int i = 0; i < count; ++i) {
            GameObject& object = GameObject::Create("Item");
            object.GetTransform().SetPosition({-4.f + 8.f * static_cast<float>(i % 40) / 40.f,
                                               0.2f + 0.25f * (i / 40 % 20),
                                               static_cast<float>(i / 800) * 2.f + 4.f});
            object.GetTransform().SetLocalScale(glm::vec3(size));
            object.AddComponent<MeshRenderer>(
                mesh, std::make_shared<Material>("Item", glm::vec4(0.9f, 0.7f, 0.2f, 1.f)));
        }
    }

    void Run(benchmark::State& state) {
        // A live renderer implies a live window, so this one test covers both pointers used below.
        if (!renderer) {
            state.SkipWithError("no GL context");
            return;
        }
        for (auto _ : state) {
            renderer->Render(world, window->Width(), window->Height());
            // GL calls may return before the drawing is done; waiting here makes the measured time
            // include the GPU's work.
            glFinish();
        }
        state.counters["draws"] = renderer->Stats().drawCalls;
        state.counters["triangles"] = renderer->Stats().triangles;
    }

    // Members are destroyed in reverse order: the renderer goes first, while its window still
    // exists, and the world last.
    World world;
    std::unique_ptr<backend::Window> window;
    std::unique_ptr<backend::Renderer> renderer;
};

void BM_Cubes(benchmark::State& state) {
    Stage stage;
    stage.Fill(static_cast<int>(state.range(0)), Mesh::Cube(), 0.3f);
    stage.Run(state);
}
BENCHMARK(BM_Cubes)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Spheres(benchmark::State& state) {
    Stage stage;
    stage.Fill(static_cast<int>(state.range(0)), Mesh::Sphere(), 0.15f);
    stage.Run(state);
}
BENCHMARK(BM_Spheres)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Particles(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < 10; ++i) {
        GameObject& object = GameObject::Create("Burst");
        object.GetTransform().SetPosition({-4.f + static_cast<float>(i), 2.f, 5.f});
        auto& system = object.AddComponent<ParticleSystem>();
        // The argument is the total over the ten bursts: 1000 gives 100 particles in each, with
        // the cap equal to the burst.
        system.maxParticles = system.burstCount = static_cast<int>(state.range(0)) / 10;
        system.lifetime = 1e6f;
        system.Play();
    }
    stage.Run(state);
}
BENCHMARK(BM_Particles)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
