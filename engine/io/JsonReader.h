#pragma once

#include "engine/io/TextFile.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a JSON value sits in its document, as a JSON pointer ("/steps/2/do"); empty for the
// document itself. Built only when something is wrong, so readers pass it around cheaply.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath Key(std::string_view key) const;
    JsonPath Index(std::size_t index) const;
    // "/ints/Level", "the top" for the document itself; control bytes escaped, long keys cut.
    std::string Text() const;

private:
    std::vector<std::string> segments;
};

// What is wrong with a JSON file, in the one form every reader reports: the file, the path to
// the field, what was expected there and what was found.
struct JsonProblem {
    std::string file;
    std::string path;
    std::string expected;
    std::string found;

    // "'levels/a.json' at /objects/3/x: expected a number, found "wide"".
    std::string Describe() const;
};

// The one reader of JSON text for every file the game reads. It checks, once and before any
// caller sees a value, what the JSON library itself would take but what follows does not
// scale or must not be trusted:
// - the size: a file beyond it is not one of ours;
// - the nesting: writing a value back (as every message that quotes one does) recurses once
//   per level, so a few hundred kilobytes of "[" overflow the stack;
// - the members of one object: a document that keeps its members in file order looks each new
//   member up among those before it, so an object of a hundred thousand members takes minutes;
// - numbers beyond a double and bytes that are not UTF-8, refused by the library's own lexer.
// The document is built as it is read, so nothing past a limit is ever held in memory.
class JsonReader {
public:
    static constexpr std::size_t kMaxBytes = TextFile::kMaxBytes;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxMembers = 1000;

    struct Limits {
        std::size_t maxBytes = kMaxBytes;
        int maxDepth = kMaxDepth;
        // 0 leaves the members of an object unlimited (the save's reader keeps a sorted map).
        int maxMembers = kMaxMembers;
    };

    // The document, or nothing with `problem` filled in (its `file` left to the caller).
    static std::optional<nlohmann::json> Read(std::string_view text, JsonProblem& problem,
                                              const Limits& limits);
    static std::optional<nlohmann::json> Read(std::string_view text, JsonProblem& problem);
    // The same, keeping members in document order so problems are reported top to bottom.
    static std::optional<nlohmann::ordered_json> ReadOrdered(std::string_view text,
                                                             JsonProblem& problem,
                                                             const Limits& limits);
    static std::optional<nlohmann::ordered_json> ReadOrdered(std::string_view text,
                                                             JsonProblem& problem);

    // A file's document: a file that cannot be read (missing, a FIFO, a folder, no permission,
    // too large) is a problem at its top that says so.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file,
                                                  JsonProblem& problem, const Limits& limits);
    static std::optional<nlohmann::ordered_json> ReadOrderedFile(const std::filesystem::path& file,
                                                                 JsonProblem& problem);

    // JSON text of a value for a message: escaped, bytes that are not UTF-8 replaced, cut short
    // so one line stays one line.
    static std::string Shown(const nlohmann::json& value);
    static std::string Shown(const nlohmann::ordered_json& value);
};

}  // namespace engine
