#pragma once

#include "app/run/RunOptions.h"

namespace app {

// Runs the game without a window: frames are stepped back to back with a fixed delta (1/60 s
// unless told otherwise), so a run takes as long as the computer needs and is repeatable.
// It follows a scenario script or replays a recording when given one.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const RunOptions& options) : options(options) {}
    // 0; 1 when an expectation of the script failed or an output could not be written; 2 when
    // the script or the recording cannot be used.
    int Run();

private:
    const RunOptions& options;
};

}  // namespace app
