#include "app/scenario/Expectations.h"

#include <cmath>
#include <cstdio>

#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "app/scenario/SceneQuery.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

namespace scenario {

namespace {

using engine::PreferenceStore;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Describe(const PreferenceStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return "int " + std::to_string(*number);
    }
    return "float " + Number(std::get<float>(value));
}

bool Matches(const PreferenceStore::Value& stored, const PreferenceStore::Value& wanted,
             double tolerance) {
    if (stored.index() != wanted.index()) {
        return false;
    }
    const auto asDouble = [](const PreferenceStore::Value& value) {
        return std::visit([](auto number) { return static_cast<double>(number); }, value);
    };
    return std::abs(asDouble(stored) - asDouble(wanted)) <= tolerance;
}

int EventCount(const std::string& name) {
    auto* services = engine::World::Current().FindModule<sdk::SdkServices>();
    if (!services) {
        return 0;
    }
    int count = 0;
    for (const auto& record : services->OfflineAnalyticsSink().Records()) {
        count += record.name == name ? 1 : 0;
    }
    return count;
}

}  // namespace

std::optional<std::string> Expectations::Check(const Expectation& expectation) const {
    return std::visit([this](const auto& expect) { return Check(expect); }, expectation);
}

std::optional<std::string> Expectations::Check(const ExpectPref& expect) const {
    const PreferenceStore::Values& values = engine::World::Current().Prefs().Entries();
    const auto found = values.find(expect.key);
    const std::string name = "stored '" + expect.key + "'";
    if (found == values.end()) {
        if (expect.absent) {
            return std::nullopt;
        }
        return name + " is absent" +
               (expect.value ? ", expected " + Describe(*expect.value) : std::string());
    }
    if (!expect.value) {
        return expect.absent
                   ? std::optional(name + " is " + Describe(found->second) + ", expected it absent")
                   : std::nullopt;
    }
    if (Matches(found->second, *expect.value, expect.tolerance)) {
        return std::nullopt;
    }
    std::string within = expect.tolerance > 0 ? " within " + Number(expect.tolerance) : "";
    return name + " is " + Describe(found->second) + ", expected " + Describe(*expect.value) +
           within;
}

std::optional<std::string> Expectations::Check(const ExpectEvent& expect) const {
    const int count = EventCount(expect.name);
    if (expect.count ? count == *expect.count : count > 0) {
        return std::nullopt;
    }
    const std::string wanted = expect.count ? std::to_string(*expect.count) : "at least 1";
    return "analytics event '" + expect.name + "' logged " + std::to_string(count) +
           " times, expected " + wanted;
}

std::optional<std::string> Expectations::Check(const ExpectLog& expect) const {
    if (log.Contains(expect.text, expect.level) != expect.absent) {
        return std::nullopt;
    }
    const std::string level =
        expect.level ? std::string(LogRecorder::LevelName(*expect.level)) + " " : "";
    return expect.absent ? "a " + level + "log line contains '" + expect.text + "'"
                         : "no " + level + "log line contains '" + expect.text + "'";
}

std::optional<std::string> Expectations::Check(const ExpectActive& expect) const {
    const engine::GameObject* object = SceneQuery::Find(expect.object);
    if (!object) {
        return "no object named '" + expect.object + "'";
    }
    if (object->ActiveInHierarchy() == expect.active) {
        return std::nullopt;
    }
    return "'" + expect.object + "' is " + (expect.active ? "inactive" : "active") +
           ", expected it " + (expect.active ? "active" : "inactive");
}

std::optional<std::string> Expectations::Check(const ExpectShown& expect) const {
    const engine::GameObject* object = SceneQuery::Find(expect.object);
    if (!object) {
        return "no object named '" + expect.object + "'";
    }
    const bool text = expect.kind == ExpectShown::Kind::Text;
    const std::optional<std::string> shown =
        text ? SceneQuery::ShownText(*object) : SceneQuery::ShownSprite(*object);
    const std::string what = text ? "text" : "picture";
    if (!shown) {
        return "'" + expect.object + "' shows no " + what;
    }
    if (*shown == expect.value) {
        return std::nullopt;
    }
    return "'" + expect.object + "' shows " + (text ? "" : "the picture ") + "'" + *shown +
           "', expected '" + expect.value + "'";
}

std::optional<std::string> Expectations::Check(const ExpectScene& expect) const {
    const engine::Scene* scene = engine::World::Current().Scenes().GetActiveScene();
    const std::string name = scene ? scene->Name() : "(none)";
    if (name == expect.name) {
        return std::nullopt;
    }
    return "the scene is '" + name + "', expected '" + expect.name + "'";
}

std::optional<std::string> Expectations::Check(const ExpectTimeScale& expect) const {
    if (std::abs(engine::Time::timeScale - expect.value) <= expect.tolerance) {
        return std::nullopt;
    }
    return "the time scale is " + Number(engine::Time::timeScale) + ", expected " +
           Number(expect.value);
}

std::optional<std::string> Expectations::Check(const ExpectOutcome& expect) const {
    const LevelOutcome outcome = levels.LastOutcome();
    if (outcome == expect.outcome) {
        return std::nullopt;
    }
    return "the last level's outcome is " + std::string(LevelListener::OutcomeName(outcome)) +
           ", expected " + std::string(LevelListener::OutcomeName(expect.outcome));
}

}  // namespace scenario
