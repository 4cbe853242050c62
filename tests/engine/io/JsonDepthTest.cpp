/*
 * Checks where JsonDepth::TooDeep draws its line: kMax nested brackets pass, one more fails, and
 * brackets inside strings are not counted.
 */
#include "engine/io/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonDepthTest, CountsOnlyTheBracketsOutsideStrings) {
    struct Case {
        std::string text;
        bool tooDeep;
    };
    // The object around kMax arrays is one level of its own, so braces and brackets share one
    // count.
    const Case cases[] = {
        {Nested(JsonDepth::kMax), false},
        {Nested(JsonDepth::kMax + 1), true},
        {"{\"a\": " + Nested(JsonDepth::kMax) + "}", true},
        // Brackets in strings, also after an escaped quote, are text.
        {"[\"" + std::string(1000, '[') + "\"]", false},
        {"[\"\\\"" + std::string(1000, '{') + "\"]", false},
        {"[\"\\\\\"" + Nested(JsonDepth::kMax) + "]", true},
    };
    for (const Case& c : cases) {
        // Thirty characters are enough as a label; some texts run past a thousand.
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(JsonDepth::TooDeep(c.text), c.tooDeep);
    }
}

}  // namespace
}  // namespace engine
