// The real game in a window, played by the autoplay bot through level 1, at phone size and at
// twice that, through the real renderer on this machine's GPU (llvmpipe in CI; the offscreen
// window when there is no display, or a virtual one under xvfb-run). A frame is the world's
// step, drawing, finishing on the GPU and presenting; only frames during the level count.
// Exits 1 when a goal is missed.
//   game-frame-bench
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "app/bot/AutoPlayer.h"
#include "app/run/RunOptions.h"
#include "app/run/Session.h"
#include "app/scenario/RunCapture.h"
#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "content/overlay/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/FrameStats.h"
#include "game/core/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameDt = 1.0 / 60.0;
// Level 1 takes well under a minute of game time; this only stops a stuck run.
constexpr int kMaxFrames = 60 * 180;

struct Size {
    int width;
    int height;
    double goalMs;
};

constexpr Size kSizes[] = {{540, 960, 16.7}, {1080, 1920, 33.0}};

struct Figures {
    engine::FrameStats::Summary summary;
    int frames = 0;
    // The process's processor time over those frames, every rasteriser thread included: steadier
    // than wall time on a busy machine.
    double cpuMs = 0.0;
    std::string renderer;
};

std::optional<Figures> PlayLevelOne(const Size& size) {
    auto window =
        backend::Window::Open({.width = size.width, .height = size.height, .vsync = false});
    auto renderer = window ? backend::Renderer::Create() : nullptr;
    if (!renderer) {
        return std::nullopt;
    }
    app::RunOptions run;
    run.autoplay = true;
    run.levels = 1;
    run.fixedDt = kFrameDt;
    run.seed = 1;
    run.width = size.width;
    run.height = size.height;
    scenario::RunCapture::Settings settings;
    settings.scene = app::Session::DefaultScene();
    settings.fixedDt = kFrameDt;
    settings.adOverlay = true;
    scenario::RunCapture capture(settings);
    app::Session session(run);
    if (!session.Started()) {
        return std::nullopt;
    }
    capture.Attach();
    engine::World& world = session.World();
    content::AdOverlay::Build();
    renderer->SetStatsVisible(false);
    bot::AutoPlayer player(run.levels, capture.Input(), capture.Levels());
    engine::FrameStats stats;
    Figures figures;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        capture.BeginFrame(frame);
        player.BeforeFrame(frame);
        if (player.Done(frame)) {
            break;
        }
        const auto begin = Clock::now();
        const std::clock_t cpuBegin = std::clock();
        world.Step(kFrameDt);
        renderer->Render(world, window->Width(), window->Height());
        glFinish();
        window->Present();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        capture.EndFrame(kFrameDt, ms);
        if (GameManager::Instance().IsPlaying) {
            stats.Add(ms);
            ++figures.frames;
            figures.cpuMs += 1e3 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
        }
    }
    figures.summary = stats.Summarise();
    figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return figures;
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log::SetConsoleEnabled(false);
#ifndef NDEBUG
    std::printf("note: unoptimised build, the timings below mean little\n");
#endif
    bool met = true;
    for (const Size& size : kSizes) {
        const std::optional<Figures> figures = PlayLevelOne(size);
        if (!figures || figures->frames == 0) {
            std::fprintf(stderr, "game-frame-bench: level 1 could not be played at %dx%d\n",
                         size.width, size.height);
            return 3;
        }
        const bool fast = figures->summary.p99 <= size.goalMs;
        met = met && fast;
        std::printf("game-frame-bench: %dx%d on %s, %d frames during level 1\n", size.width,
                    size.height, figures->renderer.c_str(), figures->frames);
        std::printf(
            "frame time: median %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 <= %.1f ms: "
            "%s)\n",
            figures->summary.median, figures->summary.p99, figures->summary.max, size.goalMs,
            fast ? "met" : "MISSED");
        std::printf("processor time: %.2f ms per frame, all threads\n",
                    figures->cpuMs / figures->frames);
    }
    return met ? 0 : 1;
}
