#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/time/FrameStats.h"

namespace scenario {

class LevelListener;
class LogRecorder;

// Writes what a run did as JSON: its settings, frame and tick counts, analytics events, log lines,
// level outcomes and the stored values at the end. Two runs with the same settings and input
// write the same bytes; wall-clock frame times, which never repeat, appear only when asked for.
class TraceWriter {
public:
    struct Run {
        std::string scene;
        std::uint64_t seed = 1;
        std::optional<double> fixedDt;
    };

    explicit TraceWriter(bool wallClock) : wallClock(wallClock) {}

    // After every tick.
    void AddTick();
    // After every frame.
    void AddFrame(double wallMilliseconds);
    // False, with a log line, when the file cannot be written. `levels` may be null.
    bool Write(const std::filesystem::path& file, const Run& run, const LogRecorder& log,
               const LevelListener* levels) const;

private:
    bool wallClock;
    engine::FrameStats stats;
    int frames = 0;
    int ticks = 0;
    int pausedTicks = 0;
};

}  // namespace scenario
