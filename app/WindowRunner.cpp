#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/run/FrameLoop.h"
#include "app/run/LevelFileWatch.h"
#include "backend/audio/OpenAlOutput.h"
#include "backend/platform/InputHandlers.h"
#include "backend/platform/SoundLibraryLog.h"
#include "backend/platform/Window.h"
#include "backend/render/Renderer.h"
#include "backend/render/Screenshot.h"
#include "content/data/LevelLoader.h"
#include "content/overlay/NoticeOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/PoseHistory.h"

namespace app {

namespace {

// Long enough to cost nothing, short enough that closing a hidden window is never slow.
constexpr int kOutOfSightWaitMs = 250;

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
    // The run ended before the moment of its own shot.
    bool ShotMissed() const { return !screenshotPath.empty(); }

    // F12: a shot of the next frame shown.
    void TakeShot() {
        pendingShot = TimestampedShotPath();
        shotAsked = true;
    }

    // Level files saved meanwhile are looked at before the frame, as the platform's events are.
    void Watch(LevelFileWatch* levels, content::NoticeOverlay* notices) {
        levelWatch = levels;
        noticeOverlay = notices;
    }

    void PollEvents() override {
        window.PollEvents(input);
        if (!levelWatch) {
            return;
        }
        if (const auto notice = levelWatch->Poll(std::chrono::steady_clock::now())) {
            noticeOverlay->Show(notice->words, notice->problem);
        }
    }

    void Present(const Frame& frame) override {
        if (!screenshotPath.empty() && frame.seconds + 1e-9 >= screenshotAt) {
            pendingShot = std::exchange(screenshotPath, {});
        }
        renderer.SetFrameTime(frame.previousMilliseconds);
        // A fixed step runs as fast as it can: its frame times say nothing of a budget.
        if (steerScale && frame.number > 0) {
            renderer.SteerScale(frame.previousMilliseconds);
        }
        // A shot shows the game as a player sees it, without the stats overlay.
        renderer.Render(world, window.Width(), window.Height(), pendingShot.empty());
        drawCalls += renderer.Stats().drawCalls;
        triangles += renderer.Stats().triangles;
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
    LevelFileWatch* levelWatch = nullptr;
    content::NoticeOverlay* noticeOverlay = nullptr;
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
    backend::SoundLibraryLog::Quieten();
    auto sound = backend::OpenAlOutput::Create();
    int code = 0;
    std::unique_ptr<FrameLoop> loop = FrameLoop::Create(options, FrameLoop::Pace::RealTime, code);
    if (!loop) {
        return code;
    }
    engine::World& world = loop->World();
    // Drawn poses blend the ticks, so motion is smooth at the window's frame rate.
    world.Module<engine::PoseHistory>();
    if (sound) {
        world.Module<engine::AudioSystem>().SetOutput(std::move(sound));
    }
    renderer->SetStatsVisible(false);

    backend::InputHandlers input;
    WindowPresenter presenter(world, *window, *renderer, input, options);
    PointerFeed& feed = loop->Pointers();
    input.pointerDown = [&feed](float x, float y) { feed.Down({x, y}); };
    input.pointerMove = [&feed](float x, float y) { feed.Move({x, y}); };
    input.pointerUp = [&feed](float x, float y) { feed.Up({x, y}); };
    input.back = [&loop] {
        if (!loop->GetSession().Back()) {
            loop->Stop();
        }
    };
    input.screenshot = [&presenter] { presenter.TakeShot(); };
    input.toggleStats = [&renderer] { renderer->ToggleStats(); };
    bool closed = false;
    input.quit = [&loop, &closed] {
        loop->Stop();
        closed = true;
    };
    input.applicationPause = [&world](bool paused) { world.SetApplicationPaused(paused); };

    std::optional<LevelFileWatch> levelWatch;
    if (options.watch) {
        levelWatch.emplace(world, engine::Resources::AssetsRoot() /
                                      std::string(content::LevelLoader::defaultFolder));
        presenter.Watch(&*levelWatch, &content::NoticeOverlay::Build());
    }
    loop->SetPresenter(&presenter);
    while (loop->RunFrame()) {
        // Out of sight the game gets no frames, as a phone app in the background gets none:
        // it sleeps on the window's events until it is shown again or closed. The frame after
        // counts the time away as one long frame, which the world clamps.
        while (window->OutOfSight() && !closed) {
            window->WaitEvents(input, kOutOfSightWaitMs);
        }
    }
    const int finished = loop->Finish();
    if (presenter.ShotMissed()) {
        std::fprintf(stderr,
                     "chamber-run: the run ended before --screenshot-at %g; no screenshot was "
                     "saved to '%s'\n",
                     options.screenshotAt, options.screenshotPath.c_str());
        return finished == 0 ? 1 : finished;
    }
    return finished == 0 && presenter.ShotFailed() ? 1 : finished;
}

}  // namespace app
