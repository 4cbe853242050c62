#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine-wide log. Every line goes to the console (stderr, so stdout stays free for
// machine-readable output such as traces) and to every listener, in the order they were added.
// Listeners are called on the logging thread; a line logged from inside a listener reaches
// the console only, so a listener can never recurse into itself.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;
    using ListenerId = std::uint64_t;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Routine chatter of the outside services (ads, SDK callbacks): an info line for every
    // listener, printed on the console only at the Debug console level, so a real warning is
    // not lost among a hundred ad lines.
    static void Chatter(std::string_view text) { Write(LogLevel::Info, text, true); }
    static void Write(LogLevel level, std::string_view text, bool chatter = false);

    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Listeners keep receiving lines while the console is silenced.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    // What the console prints: from this level up (Debug adds the chatter to Info). Listeners,
    // and so traces, scripts and tests, get every line whatever it is.
    enum class ConsoleLevel { Debug, Info, Warning, Error };
    static void SetConsoleLevel(ConsoleLevel level);
};

}  // namespace engine
