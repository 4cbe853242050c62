#pragma once

#include <functional>
#include <utility>

#include "app/run/RunOptions.h"

namespace app {

// Runs the game without a window: frames are stepped back to back with a fixed delta (1/60 s
// unless told otherwise), so a run takes as long as the computer needs and is repeatable.
// It follows a scenario script or replays a recording when given one.
class HeadlessRunner {
public:
    // Hears every frame once it has run: its number (0-based) and how long it took.
    using FrameObserver = std::function<void(int frame, double wallMilliseconds)>;

    explicit HeadlessRunner(const RunOptions& options, FrameObserver observer = {})
        : options(options), observer(std::move(observer)) {}
    // 0; 1 when an expectation of the script failed or an output could not be written; 2 when
    // the script or the recording cannot be used.
    int Run();

    static constexpr int kFailed = 1;
    static constexpr int kBadInput = 2;

private:
    const RunOptions& options;
    FrameObserver observer;
};

}  // namespace app
