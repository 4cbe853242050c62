#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file text I/O with errors reported as text, so callers can word a single log line.
class TextFile {
public:
    // Far above any file the game writes or ships; a file beyond it is not one of ours.
    static constexpr std::size_t kMaxBytes = 32u << 20;

    // The file's bytes, or std::nullopt with the reason in `error`. Only a regular file of at
    // most `maxBytes` is read: a FIFO would block for ever and a device could never end.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           std::size_t maxBytes = kMaxBytes);

    // What stands at `path` when it is something other than a regular file ("a directory",
    // "a FIFO", ...), following links; nothing when it is a regular file or missing.
    static std::optional<std::string> NotRegular(const std::filesystem::path& path);

    // Writes a temporary file of this process beside the target, syncs it to disk, then renames it
    // over the target, so the target is at every moment either the old file or the new one. Creates
    // the folder if needed. On failure the target is untouched and `error` says why.
    static bool ReplaceAtomically(const std::filesystem::path& target, std::string_view text,
                                  std::string& error);

    // `<target>.tmp-<process id>`: two games saving one file never write the same temporary.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);
};

}  // namespace engine
