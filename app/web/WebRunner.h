#pragma once

#include <memory>

#include "app/run/RunOptions.h"

namespace engine {
class FrameStats;
}

namespace app {

// Runs the game in a web page: the canvas, touch and mouse, sound, the save in the browser's
// storage, and one frame per animation frame of the browser. A script passed by the page is
// played through the page's touch events and its results are handed back to the page.
class WebRunner {
public:
    explicit WebRunner(RunOptions options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Opens the canvas and starts the first scene; false (told to the page) when it cannot.
    bool Start();
    // One animation frame of the browser: `stepsPerFrame` whole frames of the game.
    void RunFrame();

    // Frame times since the start or the last reset: the time each frame took to step the
    // world and draw it, as the desktop's --stats measures.
    const engine::FrameStats& Stats() const;
    void ResetStats();

private:
    void FinishScript();

    struct Run;

    RunOptions options;
    std::unique_ptr<Run> run;
};

}  // namespace app
