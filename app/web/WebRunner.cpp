#include "app/web/WebRunner.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/run/Session.h"
#include "app/scenario/RunCapture.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/SceneQuery.h"
#include "app/scenario/Script.h"
#include "backend/audio/OpenAlOutput.h"
#include "backend/platform/InputHandlers.h"
#include "backend/render/Renderer.h"
#include "backend/web/BrowserNetwork.h"
#include "backend/web/BrowserStorage.h"
#include "backend/web/BrowserWindow.h"
#include "content/overlay/AdOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"

// A script's press as a finger's on the canvas, in the page's own coordinates.
EM_JS(void, DispatchTouch, (int kind, double x, double y),
      { Module.dispatchCanvasTouch(kind, x, y); });

EM_JS(void, ReportScenario, (const char* failures),
      { Module.scenarioFinished(JSON.parse(UTF8ToString(failures))); });

EM_JS(void, ReportNoWebGl, (), { Module.showProblem("no-webgl"); });

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// A real frame's delta is clamped by the world; a first frame after a hidden tab is too.
constexpr double kFirstFrameDelta = 1.0 / 60.0;

// JSON string literal: failure lines quote object names and texts.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

scenario::RunCapture::Settings CaptureSettings(const RunOptions& options) {
    scenario::RunCapture::Settings settings;
    settings.scene = options.scene.empty() ? Session::DefaultScene() : options.scene;
    settings.seed = options.seed.value_or(1);
    settings.fixedDt = options.fixedDt;
    settings.adOverlay = true;
    settings.scripted = !options.scriptPath.empty();
    return settings;
}

}  // namespace

// Everything a page's run holds, in the order it is made and the reverse it is destroyed.
struct WebRunner::Run {
    std::unique_ptr<backend::BrowserWindow> window;
    std::unique_ptr<backend::Renderer> renderer;
    std::optional<scenario::Script> script;
    std::optional<scenario::RunCapture> capture;
    std::optional<Session> session;
    // A script's input goes out as touch events and comes back through `input`.
    scenario::InputFeed scriptFeed;
    std::optional<scenario::ScenarioRunner> steps;
    backend::InputHandlers input;
    engine::FrameStats stats;
    int frames = 0;
    std::optional<Clock::time_point> last;
};

WebRunner::WebRunner(RunOptions options) : options(std::move(options)) {}

WebRunner::~WebRunner() = default;

bool WebRunner::Start() {
    // A page's run is a player's: it keeps the save in the browser even when it plays a script.
    options.prefsPath = engine::PreferenceStore::DefaultPath().string();
    backend::BrowserNetwork::Install();
    run = std::make_unique<Run>();
    run->window = backend::BrowserWindow::Open();
    run->renderer = run->window ? backend::Renderer::Create() : nullptr;
    if (!run->renderer) {
        ReportNoWebGl();
        return false;
    }
    auto sound = backend::OpenAlOutput::Create();
    if (!Session::ReadScript(options, run->script)) {
        return false;
    }
    run->capture.emplace(CaptureSettings(options));
    run->session.emplace(options);
    if (!run->session->Started()) {
        return false;
    }
    backend::BrowserStorage::SyncAfterWrites();
    run->capture->Attach();
    engine::World& world = run->session->World();
    if (sound) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(sound));
    }
    content::AdOverlay::Build();
    run->renderer->SetStatsVisible(false);
    run->renderer->SetErrorChecks(false);

    scenario::InputFeed& feed = run->capture->Input();
    run->input.pointerDown = [&feed](float x, float y) { feed.PointerDown({x, y}); };
    run->input.pointerMove = [&feed](float x, float y) { feed.PointerMove({x, y}); };
    run->input.pointerUp = [&feed](float x, float y) { feed.PointerUp({x, y}); };
    run->input.applicationPause = [&world](bool paused) { world.SetApplicationPaused(paused); };
    if (run->script) {
        run->scriptFeed.RouteTo([](scenario::InputEvent::Kind kind, const glm::vec2& at) {
            DispatchTouch(static_cast<int>(kind), at.x, at.y);
        });
        run->steps.emplace(*run->script, options.fixedDt.value_or(1.0 / 60.0), run->scriptFeed,
                           run->capture->Log(), run->capture->Levels());
    }
    return true;
}

void WebRunner::RunFrame() {
    for (int step = 0; step < options.stepsPerFrame; ++step) {
        Run& r = *run;
        r.capture->BeginFrame(r.frames);
        if (r.steps) {
            r.steps->BeforeFrame(r.frames);
            if (r.steps->Done(r.frames)) {
                FinishScript();
            }
        }
        r.window->PollEvents(r.input);
        const auto begin = Clock::now();
        const double dt = options.fixedDt.value_or(
            r.last ? std::chrono::duration<double>(begin - *r.last).count() : kFirstFrameDelta);
        r.last = begin;
        r.session->World().Step(dt);
        // Only the last of them is shown.
        if (step + 1 == options.stepsPerFrame) {
            r.renderer->Render(r.session->World(), r.window->Width(), r.window->Height());
        }
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        r.stats.Add(milliseconds);
        r.capture->EndFrame(dt, milliseconds);
        ++r.frames;
    }
}

void WebRunner::FinishScript() {
    std::string failures = "[";
    for (const std::string& failure : run->steps->Failures()) {
        failures += (failures.size() > 1 ? "," : "") + Quoted(failure);
    }
    ReportScenario((failures + "]").c_str());
    // The game goes on as a player's would; only the script is over.
    run->steps.reset();
}

const engine::FrameStats& WebRunner::Stats() const {
    return run->stats;
}

void WebRunner::ResetStats() {
    run->stats = {};
}

}  // namespace app
