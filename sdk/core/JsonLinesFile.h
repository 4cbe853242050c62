#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace sdk {

// An append-only file of one JSON document per line, flushed after every line so that a crash
// loses nothing already reported. A file that cannot be opened or written is reported once;
// the caller's in-memory records are unaffected.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(std::string_view line);
    const std::filesystem::path& Path() const { return file; }
    bool Failed() const { return failed; }

private:
    void Fail(std::string_view why);

    std::filesystem::path file;
    std::ofstream stream;
    bool failed = false;
};

}  // namespace sdk
