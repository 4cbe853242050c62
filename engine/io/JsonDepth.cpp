/*
 * Walks the text once with a bracket counter and two string flags, without parsing it, and stops
 * at the first bracket that goes too deep.
 */
#include "engine/io/JsonDepth.h"

namespace engine {

bool JsonDepth::TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                // The character after a backslash is skipped, so \" does not end the string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket passes, the 65th returns.
            if (++depth > kMax) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace engine
