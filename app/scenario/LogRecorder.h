#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Log.h"

namespace scenario {

// Every line logged while it is alive, with the frame it came in: the trace lists them and
// scripts expect them.
class LogRecorder {
public:
    struct Line {
        int frame = 0;
        engine::LogLevel level = engine::LogLevel::Info;
        std::string text;
    };

    // A recorder that does not listen keeps nothing: a long run nobody reads the log of must
    // not hold every line it ever logged.
    explicit LogRecorder(bool listen = true);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<Line> Lines() const;
    // A line containing the text, at that level when one is given.
    bool Contains(std::string_view text, std::optional<engine::LogLevel> level) const;

    static std::string_view LevelName(engine::LogLevel level);

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    std::optional<engine::Log::ListenerId> listenerId;
};

}  // namespace scenario
