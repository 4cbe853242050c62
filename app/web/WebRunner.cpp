#include "app/web/WebRunner.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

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
#include "engine/io/PreferenceStore.h"
#include "engine/render/PoseHistory.h"

// A script's press as a finger's on the canvas, in the page's own coordinates.
EM_JS(void, DispatchTouch, (int kind, double x, double y),
      { Module.dispatchCanvasTouch(kind, x, y); });

// The run is over; its FAIL lines went to the page's output before.
EM_JS(void, ReportRunOver, (int exitCode), { Module.runFinished(exitCode); });

EM_JS(void, ReportNoWebGl, (), { Module.showProblem("no-webgl"); });

namespace app {

// The canvas as the frame loop's presenter: the page's events before each frame, the frame
// drawn after it.
class WebPresenter : public Presenter {
public:
    WebPresenter(std::unique_ptr<backend::BrowserWindow> window,
                 std::unique_ptr<backend::Renderer> renderer)
        : window(std::move(window)), renderer(std::move(renderer)) {}

    backend::InputHandlers& Input() { return input; }
    backend::BrowserWindow& Window() { return *window; }
    // Only the last of several frames run in one animation frame is drawn.
    void DrawNext(bool draw) { drawNext = draw; }
    // True while the page's own input is handed on: it goes to the game, not back to the page.
    bool Delivering() const { return delivering; }
    engine::FrameStats& Stats() { return stats; }

    void PollEvents() override {
        delivering = true;
        window->PollEvents(input);
        delivering = false;
    }

    void Present(const Frame& frame) override {
        if (frame.number > 0) {
            stats.Add(frame.previousMilliseconds);
        }
        if (drawNext) {
            renderer->Render(engine::World::Current(), window->Width(), window->Height());
        }
    }

private:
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
    renderer->SetStatsVisible(false);
    // WebGL reports its own errors; asking for them would wait for the GPU every frame.
    renderer->SetErrorChecks(false);
    presenter = std::make_unique<WebPresenter>(std::move(window), std::move(renderer));
    // A page's run is a player's: it keeps the save in the browser even when it plays a script.
    // A replay is the recorded run's again, which started from a fresh store, as it does here.
    if (options.replayPath.empty()) {
        options.prefsPath = engine::PreferenceStore::DefaultPath().string();
    }
    backend::BrowserNetwork::Install();
    backend::BrowserFullscreen::Install();
    backend::BrowserStorage::SyncAfterWrites();
    auto sound = backend::OpenAlOutput::Create();
    int code = 0;
    loop = FrameLoop::Create(options, FrameLoop::Pace::RealTime, code);
    if (!loop) {
        ReportRunOver(code);
        return false;
    }
    engine::World& world = loop->World();
    // Drawn poses blend the ticks, so motion is smooth on a 90, 120 or 144 Hz screen too.
    world.Module<engine::PoseHistory>();
    if (sound) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(sound));
    }
    PointerFeed& feed = loop->Pointers();
    backend::InputHandlers& input = presenter->Input();
    input.pointerDown = [&feed](float x, float y) { feed.Down({x, y}); };
    input.pointerMove = [&feed](float x, float y) { feed.Move({x, y}); };
    input.pointerUp = [&feed](float x, float y) { feed.Up({x, y}); };
    input.applicationPause = [&world](bool paused) { world.SetApplicationPaused(paused); };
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
    return true;
}

bool WebRunner::AnimationFrame() {
    for (int step = 0; step < options.stepsPerFrame; ++step) {
        presenter->DrawNext(step + 1 == options.stepsPerFrame);
        if (!loop->RunFrame()) {
            ReportRunOver(loop->Finish());
            return false;
        }
    }
    return true;
}

const engine::FrameStats& WebRunner::Stats() const {
    return presenter->Stats();
}

void WebRunner::ResetStats() {
    presenter->Stats() = {};
}

}  // namespace app
