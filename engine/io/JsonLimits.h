#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Limits every JSON reader checks before it parses, because the JSON library reads any text
// but some of what follows does not scale:
// - writing a value back (as every error message that quotes one does) recurses once per
//   level, so a few hundred kilobytes of "[" overflow the stack;
// - a document that keeps its members in file order looks each new member up among those
//   before it, so an object of a hundred thousand members takes minutes to read.
// None of the game's files comes near either: a handful of levels, a few dozen members.
class JsonLimits {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxMembers = 1000;

    // What `text` breaks, as a reader's message says it, or nothing. Brackets, colons and
    // commas inside strings are text. `maxMembers` 0 leaves the members of an object
    // unlimited (the save's reader looks members up in a sorted map).
    static std::optional<std::string> Problem(std::string_view text, int maxMembers = kMaxMembers);
};

}  // namespace engine
