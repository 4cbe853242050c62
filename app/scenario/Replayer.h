#pragma once

#include <cstddef>

#include "app/scenario/FrameDriver.h"

namespace scenario {

class InputFeed;
struct Recording;

// Feeds a recording's input again, each event before the tick it came before, and ends the
// run after the recorded number of ticks.
class Replayer : public FrameDriver {
public:
    Replayer(const Recording& recording, InputFeed& input) : recording(recording), input(input) {}

    void BeforeTick(int tick) override;
    bool Done(int tick) const override;

private:
    const Recording& recording;
    InputFeed& input;
    std::size_t next = 0;
};

}  // namespace scenario
