#pragma once

#include "app/RunOptions.h"

namespace app {

// Runs the game without a window: frames are stepped back to back with a fixed delta (1/60 s
// unless told otherwise), so a run takes as long as the computer needs and is repeatable.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const RunOptions& options) : options(options) {}
    int Run();

private:
    const RunOptions& options;
};

}  // namespace app
