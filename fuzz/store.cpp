// The save file: whatever a file holds, loading never aborts; what was loaded saves and loads
// back the same, and a file the store refuses to save over (not a save of this game) is left
// byte for byte as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

fs::path& FolderPath() {
    static fs::path folder;
    return folder;
}

// In memory where the machine has it: every input is written, read and saved again.
const fs::path& Folder() {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    FolderPath() = base / ("chamber-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(FolderPath());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(FolderPath(), ec);
    });
    return FolderPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = Folder();
    engine::Log::SetConsoleEnabled(false);
    const fs::path file = folder / "prefs.json";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PreferenceStore::Values loaded;
    {
        engine::PreferenceStore store(file);
        loaded = store.Entries();
        if (!store.Save()) {
            std::ifstream kept(file, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(kept), {}};
            if (now != std::string(reinterpret_cast<const char*>(data), size)) {
                std::abort();
            }
            return 0;
        }
    }
    if (engine::PreferenceStore(file).Entries() != loaded) {
        std::abort();
    }
    return 0;
}
