#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file text I/O with errors reported as text, so callers can word a single log line.
class TextFile {
public:
    // The file's bytes, or std::nullopt with the reason in `error`.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);

    // Writes `<target>.tmp` in the target's folder, syncs it to disk, then renames it over the
    // target, so the target is at every moment either the old file or the new one. Creates the
    // folder if needed. On failure the target is untouched and `error` says why.
    static bool ReplaceAtomically(const std::filesystem::path& target, std::string_view text,
                                  std::string& error);

    static std::filesystem::path TempPathFor(const std::filesystem::path& target);
};

}  // namespace engine
