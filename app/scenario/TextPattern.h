#pragma once

#include <string>

namespace scenario {

// The regular expressions of a script's "textMatches". Scripts come from outside, so patterns
// go to RE2, which is built for untrusted ones: matching takes time linear in the text, and a
// pattern it cannot promise that for (a back-reference, a repeat count past 1000) is refused
// when the script is read instead of reaching undefined behaviour in a backtracking engine.
class TextPattern {
public:
    // Why `pattern` cannot be used, or an empty text.
    static std::string Problem(const std::string& pattern);
    // The whole of `text` matches; false for a pattern Problem() refuses.
    static bool Matches(const std::string& text, const std::string& pattern);
};

}  // namespace scenario
