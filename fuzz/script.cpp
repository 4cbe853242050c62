// Scenario scripts: whatever a script holds, reading never aborts, and a script that passes
// has only waits and drags that end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/scenario/ScriptParser.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenario::ScriptParser::Result result = scenario::ScriptParser::Parse(text);
    if (!result.script) {
        return 0;
    }
    for (const scenario::Step& step : result.script->steps) {
        double seconds = 0.0;
        if (const auto* wait = std::get_if<scenario::WaitStep>(&step.action)) {
            seconds = wait->seconds;
        } else if (const auto* drag = std::get_if<scenario::DragStep>(&step.action)) {
            seconds = drag->seconds;
        }
        if (!(seconds >= 0.0 && seconds <= 3600.0)) {
            std::abort();
        }
    }
    return 0;
}
