#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/bot/AutoPlayer.h"
#include "app/run/Session.h"
#include "app/scenario/RunCapture.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/Script.h"
#include "backend/audio/OpenAlOutput.h"
#include "backend/platform/InputHandlers.h"
#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "backend/render/Screenshot.h"
#include "content/overlay/AdOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/PoseHistory.h"
#include "engine/time/FrameStats.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// F12 shots go to the working folder under a name that sorts by time; the full path is
// printed, since the working folder of a game started from a launcher is anyone's guess.
std::string TimestampedShotPath() {
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof name, "chamber-run-%Y%m%d-%H%M%S.png", std::localtime(&now));
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? std::string(name) : full.string();
}

// Real frame times unless a fixed step is asked for; a recording keeps them frame by frame.
scenario::RunCapture::Settings CaptureSettings(const RunOptions& options) {
    scenario::RunCapture::Settings settings;
    settings.tracePath = options.tracePath;
    settings.recordPath = options.recordPath;
    settings.wallClock = options.stats;
    settings.scene = options.scene.empty() ? Session::DefaultScene() : options.scene;
    settings.seed = options.seed.value_or(1);
    settings.fixedDt = options.fixedDt;
    settings.adOverlay = true;
    settings.scripted = !options.scriptPath.empty();
    return settings;
}

}  // namespace

int WindowRunner::Run() {
    backend::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    // A fixed step means a repeatable run; waiting for the display would only slow it down.
    settings.vsync = !options.fixedDt;
    auto window = backend::Window::Open(settings);
    if (!window) {
        return kNoWindow;
    }
    auto renderer = backend::Renderer::Create();
    if (!renderer) {
        return kNoWindow;
    }
    // Opened before the capture starts, so the device's log line stays out of the trace as it
    // stays out of a headless replay's.
    auto sound = backend::OpenAlOutput::Create();
    RunOptions run = options;
    std::optional<scenario::Script> script;
    if (!Session::ReadScript(run, script)) {
        return kBadScript;
    }
    scenario::RunCapture capture(CaptureSettings(run));
    Session session(run);
    if (!session.Started()) {
        return 1;
    }
    capture.Attach();
    engine::World& world = session.World();
    // Drawn poses blend the fixed steps, so motion is smooth at the window's frame rate.
    world.Module<engine::PoseHistory>();
    if (sound) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(sound));
    }
    content::AdOverlay::Build();
    renderer->SetStatsVisible(false);

    bool quit = false;
    std::string pendingShot;
    bool shotAsked = false;
    backend::InputHandlers input;
    scenario::InputFeed& feed = capture.Input();
    input.pointerDown = [&feed](float x, float y) { feed.PointerDown({x, y}); };
    input.pointerMove = [&feed](float x, float y) { feed.PointerMove({x, y}); };
    input.pointerUp = [&feed](float x, float y) { feed.PointerUp({x, y}); };
    input.back = [&] { quit = !session.Back(); };
    input.screenshot = [&] {
        pendingShot = TimestampedShotPath();
        shotAsked = true;
    };
    input.toggleStats = [&] { renderer->ToggleStats(); };
    input.quit = [&] { quit = true; };
    input.applicationPause = [&world](bool paused) { world.SetApplicationPaused(paused); };

    engine::FrameStats stats;
    long drawCalls = 0;
    long triangles = 0;
    int frames = 0;
    double seconds = 0.0;
    bool shotTaken = options.screenshotPath.empty();
    // The shot asked for on the command line is the run's product: failing it fails the run.
    bool shotFailed = false;
    auto last = Clock::now();
    // With a screenshot asked for and no end given, the run ends once the shot is taken.
    const double defaultSeconds = options.screenshotPath.empty() ? 1e12 : options.screenshotAt;
    // A script drives the run as it would headless, so its moments can be watched or shot.
    std::optional<scenario::ScenarioRunner> steps;
    if (script) {
        steps.emplace(*script, options.fixedDt.value_or(1.0 / 60.0), capture.Input(), capture.Log(),
                      capture.Levels());
    }
    // Or the bot plays, to be watched.
    std::optional<bot::AutoPlayer> player;
    if (!script && run.autoplay) {
        player.emplace(run.levels, capture.Input(), capture.Levels());
    }
    scenario::FrameDriver* driver =
        steps ? static_cast<scenario::FrameDriver*>(&*steps) : (player ? &*player : nullptr);
    while (!quit && !session.ShouldStop(frames, seconds, driver ? 1e12 : defaultSeconds)) {
        capture.BeginFrame(frames);
        if (driver) {
            driver->BeforeFrame(frames);
            if (driver->Done(frames)) {
                break;
            }
        }
        window->PollEvents(input);
        const auto begin = Clock::now();
        const double dt =
            options.fixedDt.value_or(std::chrono::duration<double>(begin - last).count());
        last = begin;
        world.Step(dt);
        renderer->Render(world, window->Width(), window->Height());
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        stats.Add(milliseconds);
        capture.EndFrame(dt, milliseconds);
        drawCalls += renderer->Stats().drawCalls;
        triangles += renderer->Stats().triangles;
        ++frames;
        seconds += dt;
        if (!shotTaken && seconds + 1e-9 >= options.screenshotAt) {
            pendingShot = options.screenshotPath;
            shotTaken = true;
        }
        if (!pendingShot.empty()) {
            const bool saved =
                backend::Screenshot::Save(pendingShot, window->Width(), window->Height());
            shotFailed = shotFailed || (!saved && pendingShot == options.screenshotPath);
            if (saved && shotAsked) {
                std::printf("Screenshot saved to %s\n", pendingShot.c_str());
                std::fflush(stdout);
            }
            pendingShot.clear();
            shotAsked = false;
        }
        window->Present();
    }
    std::printf("%s\n", session.Summary().c_str());
    if (player) {
        std::printf("%s\n", player->Summary().c_str());
    }
    if (options.stats && frames > 0) {
        std::printf("Frame time: %s; per frame %ld draw calls, %ld triangles\n",
                    stats.Describe().c_str(), drawCalls / frames, triangles / frames);
    }
    const bool written = capture.Finish() && !shotFailed;
    if (steps) {
        steps->ReportUnfinished();
        for (const std::string& failure : steps->Failures()) {
            std::printf("FAIL %s\n", failure.c_str());
        }
        return written && steps->Failures().empty() ? 0 : 1;
    }
    return written ? 0 : 1;
}

}  // namespace app
