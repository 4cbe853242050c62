// The SDK settings file and the ads sections of scripts: whatever they hold, reading never
// aborts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/Log.h"
#include "sdk/core/SdkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsoleEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sdk::SdkSettings::Parse(text, "fuzz");
    sdk::OfflineAdsBehaviour ads;
    sdk::SdkSettings::ApplyOfflineAds(text, ads);
    return 0;
}
