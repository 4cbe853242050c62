#pragma once

namespace scenario {

// What feeds a run between its frames: a script or a recording.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Called before frame `frame` (0-based), and once more after the last one.
    virtual void BeforeFrame(int frame) = 0;
    // True when the run should end before stepping frame `frame`.
    virtual bool Done(int frame) const = 0;
};

}  // namespace scenario
