/*
 * Sends each line first to the console, if the switch and the threshold let it through, and then
 * to the listeners. The console settings are atomics read without the lock, while one mutex guards
 * the listener list and stays held during the calls. A flag for each thread stops a listener's own
 * lines from being dispatched again.
 */
#include "engine/io/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct RegisteredListener {
    Log::ListenerId id;
    Log::Listener listener;
};

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::atomic<bool> consoleEnabled{true};
    std::atomic<Log::ConsoleLevel> consoleLevel{Log::ConsoleLevel::Info};
    std::mutex mutex;
    std::vector<RegisteredListener> listeners;
    Log::ListenerId nextId = 1;

    LogState()
        : console(std::make_shared<spdlog::logger>(
              "chamber-run", std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The console level is the log's own (SetConsoleLevel); spdlog prints what it is given.
        console->set_level(spdlog::level::trace);
    }
};

// Never destroyed: objects torn down at exit (a store flushing its last values) may still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Kept per thread so that a line from another thread still reaches the listeners: it waits for the
// mutex instead of being taken for a nested one.
thread_local bool dispatching = false;

class DispatchGuard {
public:
    DispatchGuard() { dispatching = true; }
    ~DispatchGuard() { dispatching = false; }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;
};

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

bool Printed(Log::ConsoleLevel threshold, LogLevel level, bool chatter) {
    if (chatter) {
        return threshold == Log::ConsoleLevel::Debug;
    }
    // ConsoleLevel has Debug in front, so each LogLevel sits one lower than its namesake. With the
    // threshold at Warning (2), a warning gives 1 + 1 = 2 and is printed, while an info line gives
    // 1 and is not.
    return static_cast<int>(level) + 1 >= static_cast<int>(threshold);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, bool chatter) {
    LogState& state = State();
    if (state.consoleEnabled && Printed(state.consoleLevel, level, chatter)) {
        state.console->log(chatter ? spdlog::level::debug : ToSpdlog(level), "{}", text);
    }
    // Must come before the lock: a nested line would otherwise lock a mutex its own thread already
    // holds.
    if (dispatching) {
        return;
    }
    std::lock_guard lock(state.mutex);
    // Clears the flag even when a listener throws, so the thread's later lines are still
    // dispatched.
    DispatchGuard guard;
    for (const RegisteredListener& registered : state.listeners) {
        registered.listener(level, text);
    }
}

Log::ListenerId Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not reused, so removing an old one cannot hit a newer listener.
    const ListenerId id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(ListenerId id) {
    LogState& state = State();
    // Waits for a dispatch running on another thread, so the listener is not called once this
    // returns. A listener must not add or remove listeners itself, as its thread already holds
    // this mutex.
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners,
                  [id](const RegisteredListener& registered) { return registered.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

bool Log::IsConsoleEnabled() {
    return State().consoleEnabled;
}

void Log::SetConsoleLevel(ConsoleLevel level) {
    State().consoleLevel = level;
}

}  // namespace engine
