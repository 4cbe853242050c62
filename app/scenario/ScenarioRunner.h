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

// Plays a script between frames: a wait lets frames run, a tap is a press, one frame, a release
// and the frame that delivers it, a drag a press, one move per frame and a release one frame
// after the last move, and its frame; sets and expectations take no frame. A step that cannot be
// done and an expectation that does not hold are noted as failures and the script goes on.
class ScenarioRunner : public FrameDriver {
public:
    ScenarioRunner(const Script& script, double frameDelta, InputFeed& input,
                   const LogRecorder& log, const LevelListener& levels);

    void BeforeFrame(int frame) override;
    bool Done(int frame) const override;

    // Every step the run ended before becomes a failure.
    void ReportUnfinished();
    // One line per failure: "step 4 (tap): 'PlayButton' is hidden (inactive)".
    const std::vector<std::string>& Failures() const { return failures; }

private:
    // Each returns true once the step is over, false to let a frame run first.
    bool Run(const WaitStep& wait);
    bool Run(const TapStep& tap);
    bool Run(const DragStep& drag);
    bool Run(const SetAction& set);
    bool Run(const Expectation& expect);
    bool Run(const CaptureStep& capture);

    // Sends the release of a tap or a drag; true once a frame has delivered it.
    bool Release(const glm::vec2& at);
    int FramesFor(double seconds) const;
    void Fail(const std::string& why);

    const Script& script;
    double frameDelta;
    InputFeed& input;
    Expectations::Captures captures;
    Expectations expectations;
    std::size_t next = 0;
    // Frames already run inside the current step.
    int framesInStep = 0;
    glm::vec2 pressAt{0.f};
    bool released = false;
    std::vector<std::string> failures;
};

}  // namespace scenario
