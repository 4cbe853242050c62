// The sandbox scene with a crowd in it (1000 bullets flying down the track and coming round,
// 500 boxes standing on it), stepped and drawn at phone size through the real renderer on
// this machine's GPU (llvmpipe in CI), in the offscreen window when there is no display.
// A frame is the world's step plus drawing, finished on the GPU. Exits 1 when a goal is
// missed, so a script can hold the line.
//   sandbox-bench [FRAMES]
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "content/sandbox/SandboxScene.h"
#include "content/sandbox/SandboxTrack.h"
#include "engine/core/World.h"
#include "engine/time/FrameStats.h"

namespace {

constexpr int kBullets = 1000;
constexpr int kBoxes = 500;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kWarmUpFrames = 60;
constexpr int kDefaultFrames = 600;
constexpr double kFrameDt = 1.0 / 60.0;
constexpr double kFrameGoalMs = 16.7;
constexpr int kDrawCallGoal = 100;

int FramesFrom(int argc, char** argv) {
    if (argc < 2) {
        return kDefaultFrames;
    }
    const int frames = std::atoi(argv[1]);
    if (frames < 1 || frames > 1'000'000) {
        std::fprintf(stderr, "sandbox-bench: FRAMES must be 1..1000000, got '%s'\n", argv[1]);
        std::exit(2);
    }
    return frames;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = FramesFrom(argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    auto window = backend::Window::Open({.width = kWidth, .height = kHeight, .vsync = false});
    auto renderer = window ? backend::Renderer::Create() : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sandbox-bench: no GL context to draw with\n");
        return 3;
    }
    engine::World world;
    content::SandboxScene::Register();
    world.Scenes().LoadScene(content::SandboxScene::kName);
    world.Step(kFrameDt);
    content::SandboxTrack::AddBullets(kBullets);
    content::SandboxTrack::AddBoxes(kBoxes);

    engine::FrameStats stats;
    for (int frame = -kWarmUpFrames; frame < frames; ++frame) {
        const auto begin = std::chrono::steady_clock::now();
        world.Step(kFrameDt);
        renderer->Render(world, window->Width(), window->Height());
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        if (frame >= 0) {
            stats.Add(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        window->Present();
    }

    const engine::FrameStats::Summary figures = stats.Summarise();
    const backend::FrameStats& drawn = renderer->Stats();
    const bool fastEnough = figures.p99 <= kFrameGoalMs;
    const bool fewEnoughDraws = drawn.drawCalls <= kDrawCallGoal;
#ifndef NDEBUG
    std::printf("note: unoptimised build, the timings below mean little\n");
#endif
    std::printf("sandbox-bench: %dx%d, %d bullets, %d boxes, %d frames on %s\n", window->Width(),
                window->Height(), kBullets, kBoxes, frames,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("frame time: median %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 <= %.1f ms: %s)\n",
                figures.median, figures.p99, figures.max, kFrameGoalMs, Verdict(fastEnough));
    std::printf("draw calls: %d per frame, %d triangles, %d instances (goal <= %d: %s)\n",
                drawn.drawCalls, drawn.triangles, drawn.instances, kDrawCallGoal,
                Verdict(fewEnoughDraws));
    return fastEnough && fewEnoughDraws ? 0 : 1;
}
