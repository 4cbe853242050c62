#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/scenario/Expectations.h"
#include "app/scenario/FrameDriver.h"
#include "app/scenario/Script.h"

namespace scenario {

class InputFeed;
class LevelListener;
class LogRecorder;

// Plays a script between ticks: a wait lets ticks run, a tap is a press, one tick, a release
// and the tick that delivers it, a drag a press, one move per tick and a release one tick
// after the last move, and its tick; sets and expectations take no tick. A step that cannot be
// done and an expectation that does not hold are noted as failures and the script goes on.
class ScenarioRunner : public FrameDriver {
public:
    ScenarioRunner(const Script& script, double tickDelta, InputFeed& input, const LogRecorder& log,
                   const LevelListener& levels);

    void BeforeTick(int tick) override;
    bool Done(int tick) const override;

    // Every step the run ended before becomes a failure.
    void ReportUnfinished();
    // One line per failure: "step 4 (tap): 'PlayButton' is hidden (inactive)".
    const std::vector<std::string>& Failures() const { return failures; }

private:
    // Each returns true once the step is over, false to let a tick run first.
    bool Run(const WaitStep& wait);
    bool Run(const TapStep& tap);
    bool Run(const DragStep& drag);
    bool Run(const SetAction& set);
    bool Run(const Expectation& expect);
    bool Run(const CaptureStep& capture);

    // Sends the release of a tap or a drag; true once a tick has delivered it.
    bool Release(const glm::vec2& at);
    int TicksFor(double seconds) const;
    void Fail(const std::string& why);

    const Script& script;
    double tickDelta;
    InputFeed& input;
    Expectations::Captures captures;
    Expectations expectations;
    std::size_t next = 0;
    // Ticks already run inside the current step.
    int ticksInStep = 0;
    glm::vec2 pressAt{0.f};
    bool released = false;
    std::vector<std::string> failures;
};

}  // namespace scenario
