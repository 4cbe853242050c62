/*
 * Checks the two limits JsonLimits::Problem enforces, nesting depth and members per object, on
 * texts built just at and just past each limit. The result is empty for an acceptable text and a
 * message otherwise.
 */
#include "engine/io/JsonLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Builds an object whose values are all 0: Members(2) gives {"k0": 0,"k1": 0} and Members(0) gives
// {}.
std::string Members(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    }
    return text + "}";
}

TEST(JsonLimitsTest, CountsDepthAndMembersOutsideStrings) {
    struct Case {
        std::string text;
        int maxMembers;
        std::optional<std::string> problem;
    };
    // The messages are compared whole, so changing the wording, kMaxDepth or kMaxMembers means
    // changing these strings too.
    const std::string deep = "nested deeper than 64 levels";
    const std::string wide = "an object of more than 1000 members";
    // Two objects of 600 members make 1200 in one text, yet neither passes 1000 alone. In the last
    // row 5000 members pass with a maximum of 0, so 0 switches the member limit off.
    const Case cases[] = {
        {Nested(JsonLimits::kMaxDepth), JsonLimits::kMaxMembers, std::nullopt},
        {Nested(JsonLimits::kMaxDepth + 1), JsonLimits::kMaxMembers, deep},
        {"{\"a\": " + Nested(JsonLimits::kMaxDepth) + "}", JsonLimits::kMaxMembers, deep},
        // Brackets and colons in strings, also after an escaped quote, are text.
        {"[\"" + std::string(1000, '[') + "\"]", JsonLimits::kMaxMembers, std::nullopt},
        {"[\"\\\"" + std::string(1000, '{') + "\"]", JsonLimits::kMaxMembers, std::nullopt},
        {"[\"\\\\\"" + Nested(JsonLimits::kMaxDepth) + "]", JsonLimits::kMaxMembers, deep},
        {"{\"a\": \"" + std::string(5000, ':') + "\"}", JsonLimits::kMaxMembers, std::nullopt},
        {Members(JsonLimits::kMaxMembers), JsonLimits::kMaxMembers, std::nullopt},
        {Members(JsonLimits::kMaxMembers + 1), JsonLimits::kMaxMembers, wide},
        // Members of nested objects count for their own object; array elements not at all.
        {"{\"a\": " + Members(600) + ", \"b\": " + Members(600) + "}", JsonLimits::kMaxMembers,
         std::nullopt},
        {"[0" + std::string(5000, ',').replace(0, 5000, std::string(2500, ',') + "0") + "]",
         JsonLimits::kMaxMembers, std::nullopt},
        {Members(5000), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(JsonLimits::Problem(c.text, c.maxMembers), c.problem);
    }
}

}  // namespace
}  // namespace engine
