#pragma once

namespace app {

// SIGTERM, SIGINT and SIGHUP end a run the way closing the window does: the handler only
// raises a flag, and the frame loop, seeing it, stops after the frame it is in, so the quit
// step runs and the save is written.
class EndSignals {
public:
    static void Install();
    // The number of the first end signal received, or 0.
    static int Received();
};

}  // namespace app
