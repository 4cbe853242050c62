#pragma once

#include <optional>
#include <string>

#include "app/scenario/Script.h"

namespace scenario {

class LevelListener;
class LogRecorder;

// Judges a script's expectations against the running game and what the run has seen.
class Expectations {
public:
    Expectations(const LogRecorder& log, const LevelListener& levels) : log(log), levels(levels) {}

    // Why the expectation does not hold, or nothing when it does.
    std::optional<std::string> Check(const Expectation& expectation) const;

private:
    std::optional<std::string> Check(const ExpectPref& expect) const;
    std::optional<std::string> Check(const ExpectEvent& expect) const;
    std::optional<std::string> Check(const ExpectLog& expect) const;
    std::optional<std::string> Check(const ExpectActive& expect) const;
    std::optional<std::string> Check(const ExpectShown& expect) const;
    std::optional<std::string> Check(const ExpectScene& expect) const;
    std::optional<std::string> Check(const ExpectTimeScale& expect) const;
    std::optional<std::string> Check(const ExpectOutcome& expect) const;

    const LogRecorder& log;
    const LevelListener& levels;
};

}  // namespace scenario
