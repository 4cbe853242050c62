#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "app/scenario/Script.h"

namespace scenario {

class LevelListener;
class LogRecorder;

// Judges a script's expectations against the running game and what the run has seen.
class Expectations {
public:
    // Values read by the script's capture steps, by name.
    using Captures = std::map<std::string, double, std::less<>>;

    Expectations(const LogRecorder& log, const LevelListener& levels, const Captures& captures)
        : log(log), levels(levels), captures(captures) {}

    // Why the expectation does not hold, or nothing when it does.
    std::optional<std::string> Check(const Expectation& expectation) const;

    // The number an object's text shows (its first number, with a K, M or B after it
    // multiplying), or a stored value; the reason when there is none.
    static std::variant<double, std::string> Read(const NumberSource& source);
    // "the number on 'Price'", "stored 'Coins'"
    static std::string SourceName(const NumberSource& source);

private:
    std::optional<std::string> Check(const ExpectPref& expect) const;
    std::optional<std::string> Check(const ExpectEvent& expect) const;
    std::optional<std::string> Check(const ExpectLog& expect) const;
    std::optional<std::string> Check(const ExpectActive& expect) const;
    std::optional<std::string> Check(const ExpectShown& expect) const;
    std::optional<std::string> Check(const ExpectScene& expect) const;
    std::optional<std::string> Check(const ExpectTimeScale& expect) const;
    std::optional<std::string> Check(const ExpectOutcome& expect) const;
    std::optional<std::string> Check(const ExpectEventOrder& expect) const;
    std::optional<std::string> Check(const ExpectPresence& expect) const;
    std::optional<std::string> Check(const ExpectInteractable& expect) const;
    std::optional<std::string> Check(const ExpectNumber& expect) const;
    // The amount's value, or why it has none (its capture failed).
    std::variant<double, std::string> Value(const Amount& amount) const;

    const LogRecorder& log;
    const LevelListener& levels;
    const Captures& captures;
};

}  // namespace scenario
