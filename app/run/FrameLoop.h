#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/AutoPlayer.h"
#include "app/run/PointerFeed.h"
#include "app/run/RunOptions.h"
#include "app/run/Session.h"
#include "app/scenario/Recording.h"
#include "app/scenario/Replayer.h"
#include "app/scenario/RunCapture.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/Script.h"
#include "engine/time/FrameStats.h"

namespace app {

class TransformHash;

// Where a frame that has been stepped is drawn and shown: the window's renderer, the browser's
// canvas. A run without one is headless.
class Presenter {
public:
    // What the loop knows of the run when a frame is to be shown.
    struct Frame {
        int number = 0;
        // Game time run so far, this frame included.
        double seconds = 0.0;
        // The whole previous frame, presenting included; 0 before the second frame.
        double previousMilliseconds = 0.0;
    };

    virtual ~Presenter() = default;
    // The platform's events, before the frame steps: pointer input, the back key, closing.
    virtual void PollEvents() {}
    virtual void Present(const Frame& frame) = 0;
    // Appended to the frame-time line at the end of a run with statistics.
    virtual std::string StatsNote(int /*frames*/) const { return {}; }
};

// The one loop of every run: each frame takes the platform's events, runs the ticks its time
// covers, each after the driver's input for it (script, recording, bot), presents, and is
// timed whole. The window's runner, the headless one, the browser's animation-frame callback
// and the soak benchmark all go through RunFrame, which never blocks.
class FrameLoop {
public:
    // Headless frames follow each other as fast as they can be stepped, 1/60 s of game time
    // each unless told otherwise; shown frames take real time unless a fixed step is asked for.
    enum class Pace { Stepped, RealTime };

    static constexpr int kFailed = 1;
    static constexpr int kBadInput = 2;

    // Reads the script or the recording and starts the session. Empty, with `exitCode` set
    // (kBadInput for a script or recording that cannot be used, kFailed when no scene could
    // start), when the run cannot begin.
    static std::unique_ptr<FrameLoop> Create(const RunOptions& options, Pace pace, int& exitCode);
    ~FrameLoop();

    // Not owned; set before the first frame.
    void SetPresenter(Presenter* shown) { presenter = shown; }
    engine::World& World() { return session.World(); }
    Session& GetSession() { return session; }
    // Where the platform's pointer events go in; the drivers' go the same way.
    PointerFeed& Pointers() { return pointers; }
    // Ends the run before its next frame (the window was closed).
    void Stop() { stopRequested = true; }

    // One whole frame; false, with nothing done, once the run is over.
    bool RunFrame();
    // Real time stood still for the game (the page was away): the next frame takes a nominal
    // step instead of all the time that passed meanwhile.
    void ForgetClock() { previousBegin.reset(); }
    void Run();
    // Prints what the run did and one line per failed expectation, writes the trace and the
    // recording; the exit code (kFailed when an expectation failed or an output could not be
    // written).
    int Finish();

    int FramesRun() const { return frames; }

private:
    struct Inputs {
        std::optional<scenario::Script> script;
        std::optional<scenario::Recording> replay;
    };

    FrameLoop(RunOptions run, Inputs inputs, Pace pace);
    static bool ReadInputs(RunOptions& run, Inputs& inputs);
    scenario::RunCapture::Settings CaptureSettings() const;
    double NextDelta(std::chrono::steady_clock::time_point begin);
    // Runs the frame's due ticks, each after the driver's turn; false when the driver ended
    // the run before the first of them.
    bool RunTicks(int due);

    const RunOptions run;
    const Inputs inputs;
    const Pace pace;
    // Set for stepped runs and fixed-step shown runs.
    const std::optional<double> fixedDt;
    PointerFeed pointers;
    // The capture outlives the world it listens to.
    scenario::RunCapture capture;
    Session session;
    std::optional<scenario::ScenarioRunner> steps;
    std::optional<scenario::Replayer> replayer;
    // Before the bot, which writes into it.
    std::optional<bot::LevelReport> report;
    std::optional<bot::AutoPlayer> player;
    scenario::FrameDriver* driver = nullptr;
    Presenter* presenter = nullptr;
    // Kept only when asked for: a sample a frame adds up over a long run.
    std::optional<engine::FrameStats> stats;
    // Kept by the world when asked for.
    TransformHash* hash = nullptr;
    double defaultSeconds = 0.0;
    int frames = 0;
    int ticks = 0;
    double seconds = 0.0;
    double previousMilliseconds = 0.0;
    std::optional<std::chrono::steady_clock::time_point> previousBegin;
    bool stopRequested = false;
    bool over = false;
};

}  // namespace app
