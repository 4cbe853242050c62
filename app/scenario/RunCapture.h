#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/scenario/InputFeed.h"
#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "app/scenario/Recording.h"
#include "app/scenario/TraceWriter.h"

namespace scenario {

// What both runners keep of a run: the log, the level outcomes, the input (recorded when
// asked) and the frame and tick counts, written out at the end as a trace and a recording.
//
// Make it before the world so that the log lines of the start are kept too, and let it
// outlive the world.
class RunCapture {
public:
    struct Settings {
        // Empty: not written.
        std::string tracePath;
        std::string recordPath;
        bool wallClock = false;
        std::string scene;
        std::uint64_t seed = 1;
        // Empty: real frame times, recorded frame by frame.
        std::optional<double> fixedDt;
        bool adOverlay = false;
        // A script reads the log as the run goes; the trace lists it.
        bool scripted = false;
    };

    // Records what passes through `pointers`, when a recording is asked for.
    RunCapture(Settings settings, app::PointerFeed& pointers);

    // Once the world exists: level outcomes are heard from then on.
    void Attach();

    InputFeed& Input() { return input; }
    const LogRecorder& Log() const { return log; }
    // Only after Attach.
    const LevelListener& Levels() const { return *levels; }

    // Before every tick, with the number of ticks run, and before a frame's platform events.
    void BeginTick(int tick) { input.BeginTick(tick); }
    void EndTick();
    // After every frame: the delta it ran with and how long it took.
    void EndFrame(double frameDelta, double wallMilliseconds);

    // Writes the trace and the recording that were asked for, while the world still exists.
    // False when one of them could not be written.
    bool Finish();

private:
    Settings settings;
    LogRecorder log;
    Recording recording;
    InputFeed input;
    std::optional<LevelListener> levels;
    TraceWriter trace;
};

}  // namespace scenario
