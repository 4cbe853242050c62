/*
 * Appends lines to a file and flushes each one. The first failure, on opening or writing, sets
 * failed and logs a warning; after that Append returns at once.
 */
#include "sdk/core/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/StorageSync.h"
#include "engine/io/TextFile.h"

namespace sdk {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : file(std::move(path)) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code keeps this from throwing; a folder that could not be made shows up as a
        // failed open below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Opening a FIFO to write would wait for a reader that may never come.
    if (const std::optional<std::string> kind = engine::TextFile::NotRegular(file)) {
        Fail("it is " + *kind);
        return;
    }
    // Append mode keeps lines from earlier runs, and binary mode keeps '\n' a single byte on
    // Windows.
    stream.open(file, std::ios::app | std::ios::binary);
    if (!stream) {
        Fail(std::strerror(errno));
    }
}

void JsonLinesFile::Append(std::string_view line) {
    if (failed) {
        return;
    }
    stream << line << '\n';
    stream.flush();
    if (!stream) {
        Fail("write failed");
        return;
    }
    engine::StorageSync::Written();
}

void JsonLinesFile::Fail(std::string_view why) {
    failed = true;
    engine::Log::Warning("Cannot write records to " + file.string() + " (" + std::string(why) +
                         "); they are kept in memory only");
}

}  // namespace sdk
