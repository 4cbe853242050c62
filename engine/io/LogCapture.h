#pragma once

#include "engine/io/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every line logged while it is alive. Used by tests and by the trace writer.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a line at exactly this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    void Record(LogLevel level, std::string_view text);

    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    Log::ListenerId listenerId;
};

}  // namespace engine
