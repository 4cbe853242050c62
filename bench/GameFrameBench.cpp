// The real game in a window, played by the autoplay bot through level 1, at phone size and at
// twice that, through the real renderer on this machine's GPU (llvmpipe in CI; the offscreen
// window when there is no display, or a virtual one under xvfb-run). A frame is the world's
// step, drawing, finishing on the GPU and presenting; only frames during the level count.
// Exits 1 when a goal is missed.
//   game-frame-bench [--size WIDTHxHEIGHT]
// --size plays that size alone, with a phone's budget of one 60 Hz frame (a phone's full
// resolution, such as 1170x2532, pinned to two cores with taskset -c 0,1).
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run/FrameLoop.h"
#include "app/run/RunOptions.h"
#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/FrameStats.h"
#include "game/level/GameManager.h"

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

constexpr double kPhoneBudgetMs = 16.7;
constexpr double kSteerSlowMs = 14.0;
constexpr Size kSizes[] = {{540, 960, kPhoneBudgetMs}, {1080, 1920, 33.0}};

// The sizes to play: the default pair, or the one a --size names; none when it names nothing.
std::vector<Size> SizesAsked(int argc, char** argv) {
    if (argc == 1) {
        return {std::begin(kSizes), std::end(kSizes)};
    }
    Size asked{0, 0, kPhoneBudgetMs};
    if (argc == 3 && std::string(argv[1]) == "--size" &&
        std::sscanf(argv[2], "%dx%d", &asked.width, &asked.height) == 2 && asked.width > 0 &&
        asked.height > 0 && asked.width <= 8192 && asked.height <= 8192) {
        return {asked};
    }
    return {};
}

struct Figures {
    engine::FrameStats::Summary summary;
    int frames = 0;
    // The process's processor time over those frames, every rasteriser thread included: steadier
    // than wall time on a busy machine.
    double cpuMs = 0.0;
    std::string renderer;
    // Where the frame times steered the 3D pass's resolution to, by the end.
    float renderScale = 1.f;
};

// Draws each frame of the loop and times it whole: from the platform's events to the frame
// shown, drawing finished on the GPU, the world's step in between.
class TimingPresenter : public app::Presenter {
public:
    TimingPresenter(const engine::World& world, backend::Window& window,
                    backend::Renderer& renderer)
        : world(world), window(window), renderer(renderer) {}

    void PollEvents() override {
        begin = Clock::now();
        cpuBegin = std::clock();
    }
    void Present(const Frame&) override {
        renderer.Render(world, window.Width(), window.Height());
        glFinish();
        window.Present();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        renderer.SteerScale(milliseconds);
        if (GameManager::Instance().IsPlaying) {
            stats.Add(milliseconds);
            ++figures.frames;
            figures.cpuMs += 1e3 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
        }
    }
    Figures Result() {
        figures.summary = stats.Summarise();
        figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        figures.renderScale = renderer.Scale().Value();
        return figures;
    }

private:
    const engine::World& world;
    backend::Window& window;
    backend::Renderer& renderer;
    Clock::time_point begin;
    std::clock_t cpuBegin = 0;
    engine::FrameStats stats;
    Figures figures;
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
    run.frames = kMaxFrames;
    run.width = size.width;
    run.height = size.height;
    int code = 0;
    // Paced as a window is, so the ad overlay shows as it does there; the fixed step keeps the
    // game time of every frame the same.
    std::unique_ptr<app::FrameLoop> loop =
        app::FrameLoop::Create(run, app::FrameLoop::Pace::RealTime, code);
    if (!loop) {
        return std::nullopt;
    }
    renderer->SetStatsVisible(false);
    // Frames here are not held to a display's pace; the goal is each within the budget, with
    // room for the odd slower one.
    renderer->Scale().SetSlowFrame(kSteerSlowMs);
    TimingPresenter presenter(loop->World(), *window, *renderer);
    loop->SetPresenter(&presenter);
    loop->Run();
    loop->Finish();
    return presenter.Result();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Size> sizes = SizesAsked(argc, argv);
    if (sizes.empty()) {
        std::fprintf(stderr, "usage: game-frame-bench [--size WIDTHxHEIGHT]\n");
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Log::SetConsoleEnabled(false);
#ifndef NDEBUG
    std::printf("note: unoptimised build, the timings below mean little\n");
#endif
    bool met = true;
    for (const Size& size : sizes) {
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
        std::printf(
            "processor time: %.2f ms per frame, all threads; 3D pass at %.0f%% by the end\n",
            figures->cpuMs / figures->frames, 100.0 * figures->renderScale);
    }
    return met ? 0 : 1;
}
