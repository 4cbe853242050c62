#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"

namespace scenario {

// A scenario script as the parser hands it over: every field checked, nothing left to guess.
// The JSON shape is described in docs/scenarios.md.

struct WaitStep {
    double seconds = 0.0;
};

struct TapStep {
    std::string object;
};

struct DragStep {
    glm::vec2 delta{0.f};
    double seconds = 0.0;
    // The screen centre when not given.
    std::optional<glm::vec2> from;
};

struct SetPref {
    std::string key;
    engine::PreferenceStore::Value value;
};

struct SetNetwork {
    // Empty: ask the operating system again.
    std::optional<engine::NetworkReachability> reachability;
};

struct SetAds {
    // An object shaped like the settings file's "offlineAds" section.
    std::string json;
};

struct SetAction {
    std::variant<SetPref, SetNetwork, SetAds> what;
    // The step as written, so a recording can store it and a replay parse it back.
    std::string source;
};

struct ExpectPref {
    std::string key;
    // Empty: only whether the key is there counts.
    std::optional<engine::PreferenceStore::Value> value;
    bool absent = false;
    double tolerance = 0.0;
};

struct ExpectEvent {
    std::string name;
    // Empty: logged at least once.
    std::optional<int> count;
};

struct ExpectLog {
    std::string text;
    bool absent = false;
    // Empty: any level.
    std::optional<engine::LogLevel> level;
};

struct ExpectActive {
    std::string object;
    bool active = true;
};

// What a UI object shows: its text, or the name of its picture's sprite.
struct ExpectShown {
    enum class Kind { Text, Sprite };
    std::string object;
    Kind kind = Kind::Text;
    std::string value;
};

struct ExpectScene {
    std::string name;
};

struct ExpectTimeScale {
    double value = 1.0;
    double tolerance = 1e-6;
};

enum class LevelOutcome { None, Won, Lost };

struct ExpectOutcome {
    LevelOutcome outcome = LevelOutcome::None;
};

using Expectation = std::variant<ExpectPref, ExpectEvent, ExpectLog, ExpectActive, ExpectShown,
                                 ExpectScene, ExpectTimeScale, ExpectOutcome>;

struct Step {
    // 1-based, as failure lines and parse errors name it.
    int number = 0;
    // Free text from the script, repeated in failure lines.
    std::string note;
    std::variant<WaitStep, TapStep, DragStep, SetAction, Expectation> action;
};

struct Script {
    // Empty: the scene the command line names, else the default one.
    std::string scene;
    std::vector<Step> steps;
};

}  // namespace scenario
