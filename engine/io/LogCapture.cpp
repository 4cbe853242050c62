/*
 * Collects log lines by registering a listener for as long as the object lives. Lines may arrive
 * from any logging thread, so every access to them takes the object's own mutex.
 */
#include "engine/io/LogCapture.h"

#include <algorithm>

namespace engine {

// The id is the last member declared, so the mutex and the lines already exist when the first call
// arrives.
LogCapture::LogCapture()
    : listenerId(Log::AddListener(
          [this](LogLevel level, std::string_view text) { Record(level, text); })) {}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, and waits for a call in progress.
    Log::RemoveListener(listenerId);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [level](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

void LogCapture::Record(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    // The view is only borrowed from the caller, so the text is copied.
    lines.push_back({level, std::string(text)});
}

}  // namespace engine
