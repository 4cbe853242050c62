#pragma once

namespace scenario {

// What feeds a run between its ticks: a script, a recording or the bot. It acts on the
// game's ticks, not the display's frames, so it plays alike at every display rate.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Called before tick `tick` (0-based), and once more after the last one.
    virtual void BeforeTick(int tick) = 0;
    // True when the run should end before running tick `tick`.
    virtual bool Done(int tick) const = 0;
};

}  // namespace scenario
