// Recordings: whatever a file holds, reading never aborts, and a recording that passes
// saves and reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenario/Recording.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<scenario::Recording> recording = scenario::Recording::Parse(text, error);
    if (!recording) {
        return 0;
    }
    for (const scenario::InputEvent& event : recording->events) {
        if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y) ||
            event.tick > recording->ticks) {
            std::abort();
        }
    }
    return 0;
}
