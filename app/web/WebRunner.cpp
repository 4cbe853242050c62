#include "app/web/WebRunner.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <optional>
#include <utility>

#include "app/run/FrameLoop.h"
#include "backend/audio/OpenAlOutput.h"
#include "backend/platform/InputHandlers.h"
#include "backend/render/Renderer.h"
#include "backend/web/BrowserFullscreen.h"
#include "backend/web/BrowserNetwork.h"
#include "backend/web/BrowserStorage.h"
#include "backend/web/BrowserWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/PoseHistory.h"

// A script's press as a finger's on the canvas, in the page's own coordinates.
EM_JS(void, DispatchTouch, (int kind, double x, double y),
      { Module.dispatchCanvasTouch(kind, x, y); });

// The run is over; its FAIL lines went to the page's output before.
EM_JS(void, ReportRunOver, (int exitCode), { Module.runFinished(exitCode); });

EM_JS(void, ReportNoWebGl, (), { Module.showProblem("no-webgl"); });

// The screen stays on while a level is played, as a phone game's does.
EM_JS(void, HoldWakeLock, (int hold), { Module.holdWakeLock(hold ? true : false); });

namespace app {

namespace {
constexpr double kSceneDeviceRatio = 2.0;
}  // namespace

// The canvas as the frame loop's presenter: the page's events before each frame, the frame
// drawn after it.
class WebPresenter : public Presenter {
public:
    WebPresenter(std::unique_ptr<backend::BrowserWindow> window,
                 std::unique_ptr<backend::Renderer> renderer)
        : window(std::move(window)), renderer(std::move(renderer)) {
        Configure();
    }

    backend::InputHandlers& Input() { return input; }
    backend::BrowserWindow& Window() { return *window; }
    // Only the last of several frames run in one animation frame is drawn.
    void DrawNext(bool draw) { drawNext = draw; }
    // True while the page's own input is handed on: it goes to the game, not back to the page.
    bool Delivering() const { return delivering; }
    engine::FrameStats& Stats() { return stats; }

    // The time between two animation frames: what the player sees of a frame's cost, the
    // browser's own compositing and the GPU's work included.
    void SteerScale(double frameInterval) {
        if (renderer) {
            renderer->SteerScale(frameInterval);
        }
    }

    float RenderScale() const { return renderer ? renderer->Scale().Value() : 0.f; }

    // Every GL object went with the context: the renderer is let go while it is lost (its
    // deletes reach nothing) and made again, from what the engine keeps of meshes, sprites and
    // fonts, once it is back.
    void FollowContext() {
        if (window->ContextLost()) {
            renderer.reset();
            return;
        }
        if (!renderer) {
            renderer = backend::Renderer::Create();
            Configure();
            engine::Log::Info(renderer ? "Window: the GL context was restored; drawing again"
                                       : "Window: nothing can be drawn in the restored context");
        }
    }

    void PollEvents() override {
        delivering = true;
        window->PollEvents(input);
        delivering = false;
    }

    void Present(const Frame& frame) override {
        if (frame.number > 0) {
            stats.Add(frame.previousMilliseconds);
        }
        if (drawNext && renderer) {
            // Two device pixels per CSS pixel already show all the 3D scene has to show, and
            // below one it turns soft; the UI's text is drawn at every pixel whatever the scale.
            const double ratio = window->DeviceRatio();
            renderer->Scale().SetRange(static_cast<float>(1.0 / ratio),
                                       static_cast<float>(kSceneDeviceRatio / ratio));
            renderer->Render(engine::World::Current(), window->Width(), window->Height());
        }
    }

private:
    void Configure() {
        if (!renderer) {
            return;
        }
        renderer->SetStatsVisible(false);
        // WebGL reports its own errors; asking for them would wait for the GPU every frame.
        renderer->SetErrorChecks(false);
    }

    std::unique_ptr<backend::BrowserWindow> window;
    std::unique_ptr<backend::Renderer> renderer;
    backend::InputHandlers input;
    engine::FrameStats stats;
    bool drawNext = true;
    bool delivering = false;
};

WebRunner::WebRunner(RunOptions options) : options(std::move(options)) {}

WebRunner::~WebRunner() = default;

bool WebRunner::Start() {
    auto window = backend::BrowserWindow::Open();
    auto renderer = window ? backend::Renderer::Create() : nullptr;
    if (!renderer) {
        ReportNoWebGl();
        return false;
    }
    presenter = std::make_unique<WebPresenter>(std::move(window), std::move(renderer));
    // A page's run is a player's: it keeps the save in the browser even when it plays a script.
    // A replay is the recorded run's again, which started from a fresh store, as it does here.
    if (options.replayPath.empty()) {
        options.prefsPath = engine::PreferenceStore::DefaultPath().string();
    }
    backend::BrowserNetwork::Install();
    backend::BrowserFullscreen::Install();
    backend::BrowserStorage::SyncAfterWrites();
    auto output = backend::OpenAlOutput::Create();
    sound = output.get();
    int code = 0;
    loop = FrameLoop::Create(options, FrameLoop::Pace::RealTime, code);
    if (!loop) {
        ReportRunOver(code);
        return false;
    }
    engine::World& world = loop->World();
    // Drawn poses blend the ticks, so motion is smooth on a 90, 120 or 144 Hz screen too.
    world.Module<engine::PoseHistory>();
    if (output) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(output));
    }
    PointerFeed& feed = loop->Pointers();
    backend::InputHandlers& input = presenter->Input();
    input.pointerDown = [&feed](float x, float y) { feed.Down({x, y}); };
    input.pointerMove = [&feed](float x, float y) { feed.Move({x, y}); };
    input.pointerUp = [&feed](float x, float y) { feed.Up({x, y}); };
    // A script's taps and drags leave as touch events and come back through the handlers. A
    // replay's go in as they were recorded: the page's coordinates would round them.
    WebPresenter* shown = presenter.get();
    if (!options.scriptPath.empty()) {
        feed.RouteTo([shown](const engine::PointerInput& input) {
            if (shown->Delivering()) {
                return false;
            }
            const glm::vec2 surface = shown->Window().ToSurface(input.position);
            DispatchTouch(static_cast<int>(input.kind), surface.x, surface.y);
            return true;
        });
    }
    loop->SetPresenter(presenter.get());
    presenter->Window().OnPageChange([this] { FollowPage(); });
    FollowPage();
    return true;
}

void WebRunner::FollowPage() {
    presenter->FollowContext();
    const bool paused = presenter->Window().Away() || presenter->Window().ContextLost();
    if (paused == applicationPaused) {
        return;
    }
    applicationPaused = paused;
    engine::World& world = loop->World();
    world.SetApplicationPaused(paused);
    if (sound) {
        sound->SetSuspended(paused);
    }
    if (paused) {
        HoldWakeLock(0);
        wakeLockHeld = false;
    } else {
        loop->ForgetClock();
        lastFrameAt.reset();
    }
}

bool WebRunner::AnimationFrame() {
    // Nothing runs while the page is away or cannot be drawn: game time stands still with it.
    if (applicationPaused) {
        return true;
    }
    const double now = emscripten_get_now();
    if (lastFrameAt) {
        presenter->SteerScale(now - *lastFrameAt);
    }
    lastFrameAt = now;
    const bool running = loop->GetSession().LevelRunning();
    if (running != wakeLockHeld) {
        wakeLockHeld = running;
        HoldWakeLock(running ? 1 : 0);
    }
    for (int step = 0; step < options.stepsPerFrame; ++step) {
        presenter->DrawNext(step + 1 == options.stepsPerFrame);
        if (!loop->RunFrame()) {
            HoldWakeLock(0);
            ReportRunOver(loop->Finish());
            return false;
        }
    }
    return true;
}

const engine::FrameStats& WebRunner::Stats() const {
    return presenter->Stats();
}

float WebRunner::RenderScale() const {
    return presenter->RenderScale();
}

void WebRunner::ResetStats() {
    presenter->Stats() = {};
}

}  // namespace app
