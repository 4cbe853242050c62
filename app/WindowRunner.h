#pragma once

#include "app/run/RunOptions.h"

namespace app {

// Runs the game in a window: real input, drawing, sound. Without a display it still works
// through SDL's offscreen driver, which is how screenshots are taken on a build machine.
class WindowRunner {
public:
    explicit WindowRunner(const RunOptions& options) : options(options) {}
    // The exit code; 3 when no window could be opened at all.
    int Run();

    static constexpr int kNoWindow = 3;
    static constexpr int kBadScript = 2;

private:
    const RunOptions& options;
};

}  // namespace app
