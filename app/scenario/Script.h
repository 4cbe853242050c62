#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/scenario/ObjectPath.h"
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
    ObjectPath object;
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

// The run's seed: read before the session starts, so only before the first frame.
struct SetSeed {
    unsigned long long seed = 1;
};

// The opening app-open ad: shown or not, and how long it stays up when shown.
struct SetAppOpenAd {
    bool on = true;
    std::optional<double> closesAfter;
};

struct SetAction {
    std::variant<SetPref, SetNetwork, SetAds, SetSeed, SetAppOpenAd> what;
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

// Several analytics events logged in this order, others allowed between them.
struct ExpectEventOrder {
    std::vector<std::string> names;
};

struct ExpectActive {
    ObjectPath object;
    bool active = true;
};

// Whether anything is at the path at all (Absent), or anything there is shown (Hidden: nothing
// at the path, or only inactive objects).
struct ExpectPresence {
    enum class Kind { Absent, Hidden };
    ObjectPath object;
    Kind kind = Kind::Absent;
    bool holds = true;
};

struct ExpectInteractable {
    ObjectPath object;
    bool interactable = true;
};

// What a UI object shows: its text (exactly, its start, or a whole-text regular expression),
// or the name of its picture's sprite.
struct ExpectShown {
    enum class Kind { Text, TextPrefix, TextPattern, Sprite };
    ObjectPath object;
    Kind kind = Kind::Text;
    std::string value;
};

// A number given in a script, or one captured earlier under a name.
struct Amount {
    double value = 0.0;
    // Not empty: the captured value of that name.
    std::string captured;
};

// Where a number is read: the number an object's text shows, or a stored value.
struct NumberSource {
    std::optional<ObjectPath> object;
    std::string pref;
};

// A number that lies between min and max, or equals another plus or minus an amount.
struct NumberCheck {
    std::optional<Amount> min;
    std::optional<Amount> max;
    std::optional<Amount> equals;
    // Added to `equals`; a minus in the script is a negative offset.
    std::optional<Amount> offset;
    bool subtract = false;
    double tolerance = 0.0;
};

struct ExpectNumber {
    NumberSource source;
    NumberCheck check;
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
                                 ExpectScene, ExpectTimeScale, ExpectOutcome, ExpectEventOrder,
                                 ExpectPresence, ExpectInteractable, ExpectNumber>;

// Reads a number now, to compare later ones with.
struct CaptureStep {
    std::string name;
    NumberSource source;
};

struct Step {
    // 1-based, as failure lines and parse errors name it.
    int number = 0;
    // Free text from the script, repeated in failure lines.
    std::string note;
    std::variant<WaitStep, TapStep, DragStep, SetAction, Expectation, CaptureStep> action;
};

struct Script {
    // Empty: the scene the command line names, else the default one.
    std::string scene;
    std::vector<Step> steps;
};

}  // namespace scenario
