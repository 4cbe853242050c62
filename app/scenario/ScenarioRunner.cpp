/*
 * Carries out a script between ticks, turning its steps into input, checks and failure lines.
 * BeforeTick visits the current step with the matching Run: true moves on to the next step within
 * the same call, false lets one tick run and asks the same step again with ticksInStep one higher.
 * Steps that span ticks keep their progress in ticksInStep, pressAt and released.
 */
#include "app/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/scenario/InputFeed.h"
#include "app/scenario/SceneQuery.h"
#include "engine/ui/Screen.h"

namespace scenario {

namespace {

const char* KindName(const Step& step) {
    // In the order of Step::action's alternatives, since index() picks the name; the assertion
    // below compares only the counts.
    constexpr const char* names[] = {"wait", "tap", "drag", "set", "expect", "capture"};
    static_assert(std::variant_size_v<decltype(step.action)> == std::size(names));
    return names[step.action.index()];
}

}  // namespace

ScenarioRunner::ScenarioRunner(const Script& script, double tickDelta, InputFeed& input,
                               const LogRecorder& log, const LevelListener& levels)
    : script(script), tickDelta(tickDelta), input(input), expectations(log, levels, captures) {}

void ScenarioRunner::BeforeTick(int) {
    while (next < script.steps.size()) {
        const bool over = std::visit([this](const auto& action) { return Run(action); },
                                     script.steps[next].action);
        if (!over) {
            ++ticksInStep;
            return;
        }
        ++next;
        ticksInStep = 0;
    }
}

bool ScenarioRunner::Done(int) const {
    return next >= script.steps.size();
}

void ScenarioRunner::ReportUnfinished() {
    // Advances `next` itself because Fail takes the step's number and label from it; Done holds
    // afterwards.
    for (; next < script.steps.size(); ++next) {
        Fail("not done: the run ended first");
    }
}

bool ScenarioRunner::Run(const WaitStep& wait) {
    return ticksInStep >= TicksFor(wait.seconds);
}

bool ScenarioRunner::Run(const TapStep& tap) {
    if (ticksInStep > 0) {
        return Release(pressAt);
    }
    const SceneQuery::TapPoint target = SceneQuery::Locate(tap.object);
    if (!target.point) {
        // No press was sent, so there is nothing to release and the step ends without a tick.
        Fail(target.problem);
        return true;
    }
    pressAt = *target.point;
    input.Pointers().Down(pressAt);
    return false;
}

bool ScenarioRunner::Run(const DragStep& drag) {
    // At least one move, so that a drag of 0 seconds still reaches its end and the division below
    // is not by zero. With 5 moves, calls 1 to 5 move to 1/5 up to 5/5 of the delta, call 6
    // releases and call 7 ends the step.
    const int moves = std::max(1, TicksFor(drag.seconds));
    if (ticksInStep == 0) {
        pressAt = drag.from.value_or(
            glm::vec2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f));
        input.Pointers().Down(pressAt);
        return false;
    }
    if (ticksInStep <= moves) {
        input.Pointers().Move(pressAt + drag.delta * (static_cast<float>(ticksInStep) / moves));
        return false;
    }
    return Release(pressAt + drag.delta);
}

bool ScenarioRunner::Release(const glm::vec2& at) {
    // The release reaches the game in the next tick's input phase; the step is over once that
    // tick has run, so what follows sees the click.
    if (!released) {
        input.Pointers().Up(at);
        released = true;
        return false;
    }
    released = false;
    return true;
}

bool ScenarioRunner::Run(const SetAction& set) {
    input.Apply(set);
    return true;
}

bool ScenarioRunner::Run(const Expectation& expect) {
    if (auto failure = expectations.Check(expect)) {
        Fail(*failure);
    }
    return true;
}

bool ScenarioRunner::Run(const CaptureStep& capture) {
    const auto read = Expectations::Read(capture.source);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        // A later comparison with it fails too, naming this capture.
        captures.erase(capture.name);
        Fail(*problem);
    } else {
        captures[capture.name] = std::get<double>(read);
    }
    return true;
}

// At 0.02 s a tick, 0.1 s gives 5 ticks and 0.11 s rounds up to 6.
int ScenarioRunner::TicksFor(double seconds) const {
    // The slack keeps a whole number of ticks from rounding up to one more.
    return static_cast<int>(std::ceil(seconds / tickDelta - 1e-6));
}

void ScenarioRunner::Fail(const std::string& why) {
    const Step& step = script.steps[next];
    std::string label = KindName(step);
    if (!step.note.empty()) {
        label += ", " + step.note;
    }
    failures.push_back("step " + std::to_string(step.number) + " (" + label + "): " + why);
}

}  // namespace scenario
