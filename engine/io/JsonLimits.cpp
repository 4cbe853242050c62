/*
 * Scans the text once without parsing it and returns at the first limit broken, keeping one
 * counter for each open level.
 */
#include "engine/io/JsonLimits.h"

#include <array>

namespace engine {

std::optional<std::string> JsonLimits::Problem(std::string_view text, int maxMembers) {
    // The members counted so far of each open object; -1 for an open array.
    std::array<int, kMaxDepth + 1> members{};
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Tested before the push, so 64 open levels pass and the 65th bracket is refused
            // before it could index past the array.
            if (depth == kMaxDepth) {
                return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
            }
            members[static_cast<std::size_t>(++depth)] = c == '{' ? 0 : -1;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket leaves the depth at 0, so the index cannot go negative;
            // malformed text is left for the parser to report.
            depth = depth > 0 ? depth - 1 : 0;
        } else if (c == ':' && depth > 0 && members[static_cast<std::size_t>(depth)] >= 0 &&
                   ++members[static_cast<std::size_t>(depth)] > maxMembers && maxMembers > 0) {
            return "an object of more than " + std::to_string(maxMembers) + " members";
        }
    }
    return std::nullopt;
}

}  // namespace engine
