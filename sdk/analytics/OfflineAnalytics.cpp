/*
 * Records analytics events in memory with the frame and time they were logged, and copies them to
 * a JSON-lines file when one is set. The dependency check runs on its own thread, which is joined
 * before another starts and before the object goes away. Only collectionEnabled is atomic; the
 * records have no lock, so logging belongs on one thread.
 */
#include "sdk/analytics/OfflineAnalytics.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/time/Time.h"
#include "sdk/core/JsonLinesFile.h"

namespace sdk {
namespace {

std::string ToJsonLine(const OfflineAnalytics::Record& record) {
    nlohmann::ordered_json line = {
        {"event", record.name}, {"frame", record.frame}, {"time", record.time}};
    if (!record.parameters.empty()) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& parameter : record.parameters) {
            // Text becomes a JSON string and a double a JSON number; a repeated name overwrites
            // the earlier value.
            std::visit([&](const auto& value) { parameters[parameter.name] = value; },
                       parameter.value);
        }
        line["parameters"] = std::move(parameters);
    }
    return line.dump();
}

}  // namespace

OfflineAnalytics::OfflineAnalytics(std::vector<std::string> missingDependencies)
    : missing(std::move(missingDependencies)) {}

OfflineAnalytics::~OfflineAnalytics() {
    // Destroying a std::thread that is still joinable would end the program.
    WaitForDependencyCheck();
}

void OfflineAnalytics::CheckAndFixDependenciesAsync(DependencyCallback onComplete) {
    // Assigning over a joinable thread would also end the program.
    WaitForDependencyCheck();
    // The status is copied here, so SetMissingDependencies can change the list while the check
    // runs.
    const auto check = [status = DependencyStatus{missing}, onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete(status);
        }
    };
    try {
        checker = std::thread(check);
    } catch (const std::system_error&) {
        // No thread to be had (a browser page has none): the check answers on this one.
        check();
    }
}

void OfflineAnalytics::WaitForDependencyCheck() {
    if (checker.joinable()) {
        checker.join();
    }
}

void OfflineAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void OfflineAnalytics::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled) {
        ++dropped;
        return;
    }
    records.push_back(
        Record{name, parameters, engine::Time::frameCount, engine::Time::unscaledTimeAsDouble});
    if (file) {
        file->Append(ToJsonLine(records.back()));
    }
}

std::vector<std::string> OfflineAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const Record& record : records) {
        names.push_back(record.name);
    }
    return names;
}

void OfflineAnalytics::WriteTo(const std::filesystem::path& path) {
    // Records made before this call are not written to the file.
    file = std::make_unique<JsonLinesFile>(path);
}

}  // namespace sdk
