/*
 * Subscribes a callback to the engine's log, stamps each line with the current frame number and
 * answers queries over what it kept. One mutex guards the lines, so they can be logged and read
 * from different threads.
 */
#include "app/scenario/LogRecorder.h"

#include "engine/time/Time.h"

namespace scenario {

LogRecorder::LogRecorder(bool listen) {
    if (!listen) {
        return;
    }
    listenerId = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
        const std::lock_guard lock(mutex);
        lines.push_back({engine::Time::frameCount, level, std::string(text)});
    });
}

// The callback captures `this`, so it has to come off the log before the object goes.
LogRecorder::~LogRecorder() {
    if (listenerId) {
        engine::Log::RemoveListener(*listenerId);
    }
}

std::vector<LogRecorder::Line> LogRecorder::Lines() const {
    const std::lock_guard lock(mutex);
    return lines;
}

// An empty text matches any line of the wanted level.
bool LogRecorder::Contains(std::string_view text, std::optional<engine::LogLevel> level) const {
    const std::lock_guard lock(mutex);
    for (const Line& line : lines) {
        if ((!level || line.level == *level) && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string_view LogRecorder::LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}

}  // namespace scenario
