#include "app/WindowRunner.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/run/FrameLoop.h"
#include "backend/audio/OpenAlOutput.h"
#include "backend/platform/InputHandlers.h"
#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "backend/render/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/PoseHistory.h"

namespace app {

namespace {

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

// Draws each frame into the window, saves the screenshots asked for and shows the frame.
class WindowPresenter : public Presenter {
public:
    WindowPresenter(const engine::World& world, backend::Window& window,
                    backend::Renderer& renderer, const backend::InputHandlers& input,
                    const RunOptions& options)
        : world(world),
          window(window),
          renderer(renderer),
          input(input),
          screenshotPath(options.screenshotPath),
          runShotPath(options.screenshotPath),
          screenshotAt(options.screenshotAt),
          steerScale(!options.fixedDt) {}

    bool ShotFailed() const { return shotFailed; }

    // F12: a shot of the next frame shown.
    void TakeShot() {
        pendingShot = TimestampedShotPath();
        shotAsked = true;
    }

    void PollEvents() override { window.PollEvents(input); }

    void Present(const Frame& frame) override {
        renderer.SetFrameTime(frame.previousMilliseconds);
        // A fixed step runs as fast as it can: its frame times say nothing of a budget.
        if (steerScale && frame.number > 0) {
            renderer.SteerScale(frame.previousMilliseconds);
        }
        renderer.Render(world, window.Width(), window.Height());
        drawCalls += renderer.Stats().drawCalls;
        triangles += renderer.Stats().triangles;
        if (!screenshotPath.empty() && frame.seconds + 1e-9 >= screenshotAt) {
            pendingShot = std::exchange(screenshotPath, {});
        }
        if (!pendingShot.empty()) {
            const bool saved =
                backend::Screenshot::Save(pendingShot, window.Width(), window.Height());
            // The shot asked for on the command line is the run's product: failing it fails the
            // run.
            shotFailed = shotFailed || (!saved && pendingShot == runShotPath);
            if (saved && shotAsked) {
                std::printf("Screenshot saved to %s\n", pendingShot.c_str());
                std::fflush(stdout);
            }
            pendingShot.clear();
            shotAsked = false;
        }
        window.Present();
    }

    std::string StatsNote(int frames) const override {
        char note[96];
        std::snprintf(note, sizeof note, "; per frame %ld draw calls, %ld triangles",
                      drawCalls / frames, triangles / frames);
        return note;
    }

private:
    const engine::World& world;
    backend::Window& window;
    backend::Renderer& renderer;
    const backend::InputHandlers& input;
    // Emptied once the run's own shot is taken.
    std::string screenshotPath;
    const std::string runShotPath;
    double screenshotAt;
    bool steerScale;
    bool shotFailed = false;
    std::string pendingShot;
    // The pending shot is one the player asked for (F12), whose path is printed.
    bool shotAsked = false;
    long drawCalls = 0;
    long triangles = 0;
};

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
    int code = 0;
    std::unique_ptr<FrameLoop> loop = FrameLoop::Create(options, FrameLoop::Pace::RealTime, code);
    if (!loop) {
        return code;
    }
    engine::World& world = loop->World();
    // Drawn poses blend the fixed steps, so motion is smooth at the window's frame rate.
    world.Module<engine::PoseHistory>();
    if (sound) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(sound));
    }
    renderer->SetStatsVisible(false);

    backend::InputHandlers input;
    WindowPresenter presenter(world, *window, *renderer, input, options);
    scenario::InputFeed& feed = loop->Input();
    input.pointerDown = [&feed](float x, float y) { feed.PointerDown({x, y}); };
    input.pointerMove = [&feed](float x, float y) { feed.PointerMove({x, y}); };
    input.pointerUp = [&feed](float x, float y) { feed.PointerUp({x, y}); };
    input.back = [&loop] {
        if (!loop->GetSession().Back()) {
            loop->Stop();
        }
    };
    input.screenshot = [&presenter] { presenter.TakeShot(); };
    input.toggleStats = [&renderer] { renderer->ToggleStats(); };
    input.quit = [&loop] { loop->Stop(); };
    input.applicationPause = [&world](bool paused) { world.SetApplicationPaused(paused); };

    loop->SetPresenter(&presenter);
    loop->Run();
    const int finished = loop->Finish();
    return finished == 0 && presenter.ShotFailed() ? 1 : finished;
}

}  // namespace app
