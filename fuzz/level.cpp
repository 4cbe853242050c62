// Level files: whatever a file holds, reading never aborts, and a level that passes has a
// track that can be run to its end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "content/data/LevelLoader.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<content::LevelData> level = content::LevelLoader::Parse("fuzz.json", text);
    if (!level) {
        return 0;
    }
    const float seconds = level->RunSeconds();
    if (!std::isfinite(seconds) || seconds <= 0.f ||
        seconds > content::LevelLoader::kMaxLength / content::LevelData::redConveyorSpeed) {
        std::abort();
    }
    return 0;
}
