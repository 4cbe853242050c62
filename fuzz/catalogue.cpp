// The item catalogue: whatever the file holds, reading never aborts, and a catalogue that
// passes has a gun and bullet colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "content/data/CatalogReader.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<content::Catalog> catalog = content::CatalogReader::Parse("fuzz", text);
    if (catalog && (catalog->guns.empty() || catalog->bulletColours.empty())) {
        std::abort();
    }
    return 0;
}
