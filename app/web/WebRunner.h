#pragma once

#include <memory>
#include <optional>

#include "app/run/RunOptions.h"
#include "engine/time/FrameStats.h"

namespace backend {
class OpenAlOutput;
}

namespace app {

class FrameLoop;
class WebPresenter;

// Runs the game in a web page: the canvas, touch and mouse, sound, the save in the browser's
// storage, and the frame loop on the browser's animation frames. A script passed by the page is
// played through the page's touch events; its outcome is handed back to the page. While the
// page is away (hidden, frozen, left) or its GL context is lost the game is paused: the world's
// application pause runs from the browser's event itself, sound is held, and no frame runs.
class WebRunner {
public:
    explicit WebRunner(RunOptions options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Opens the canvas and starts the first scene; false (told to the page) when it cannot.
    bool Start();
    // One animation frame of the browser: `stepsPerFrame` frames of the game, the last drawn.
    // False once the run is over (its script done).
    bool AnimationFrame();

    // Whole frames' times since the start or the last reset, as the desktop's --stats has them.
    const engine::FrameStats& Stats() const;
    void ResetStats();
    // The share of the screen's resolution the 3D pass draws at now.
    float RenderScale() const;

private:
    // Called at once on every change of the page's state, between frames.
    void FollowPage();

    RunOptions options;
    std::unique_ptr<WebPresenter> presenter;
    std::unique_ptr<FrameLoop> loop;
    // Owned by the world's audio module, which lives as long as the loop.
    backend::OpenAlOutput* sound = nullptr;
    // When the last animation frame began (ms); none after a pause.
    std::optional<double> lastFrameAt;
    bool applicationPaused = false;
    bool wakeLockHeld = false;
};

}  // namespace app
