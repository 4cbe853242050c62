/*
 * Judges option text before the parser converts it. An empty result accepts, any other is the
 * message to show, with the refused text quoted in it. The numeric checks insist that the whole
 * text is consumed; the path checks look at what is on disk at that moment.
 */
#include "app/run/FlagChecks.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/compat/CharConv.h"
#include "engine/io/TextFile.h"

namespace app {

namespace {

// Fixed notation shows a limit of 1e7 as 10000000. The string is built up to the returned pointer
// because no terminator is written.
std::string Shortest(double number) {
    char text[340];
    return std::string(
        text, engine::ToChars(text, text + sizeof text, number, std::chars_format::fixed).ptr);
}

}  // namespace

std::string FlagChecks::Number(const std::string& text, double min, double max) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::FromChars(text.data(), end, number);
    // "0.5s" stops at the s, short of end, and is refused.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return "'" + text + "' is not a finite number";
    }
    if (number < min || number > max) {
        return "'" + text + "' is not from " + Shortest(min) + " to " + Shortest(max);
    }
    return {};
}

std::string FlagChecks::Seed(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    // A value above 64 bits sets an error instead of wrapping, so 18446744073709551616 is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end) {
        return "'" + text + "' is not a whole number from 0 to 18446744073709551615";
    }
    return {};
}

std::string FlagChecks::SavePath(const std::string& text) {
    if (const std::optional<std::string> kind = engine::TextFile::NotRegular(text)) {
        return "'" + text + "' is " + *kind + ", not a save file";
    }
    return {};
}

std::string FlagChecks::NewFile(const std::string& text) {
    const std::filesystem::path path(text);
    std::error_code ec;
    // Opening a FIFO to write waits for a reader that may never come.
    if (const std::optional<std::string> kind = engine::TextFile::NotRegular(path)) {
        return "'" + text + "' is " + *kind + ", not a file to write";
    }
    // A bare name such as "shot.png" has no parent path, so the working folder is tested.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        return "'" + text + "' cannot be written: no folder '" + folder.string() + "'";
    }
    // Creating a file needs both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "'" + text + "' cannot be written: folder '" + folder.string() + "' is read-only";
    }
    return {};
}

}  // namespace app
