/*
 * Checks what JsonReader accepts and how it words its refusals. The first test runs a table of
 * texts, built partly by the small helpers, through ProblemOf and looks for the expected wording,
 * which names the place of the fault as a path. The second reads from strings and files and checks
 * member order, files that cannot be read, and the file and path recorded for a syntax error.
 */
#include "engine/io/JsonReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/io/ScopedTempDir.h"

namespace engine {
namespace {

// Nested(2, "x") gives "[[x]]"; without the second argument the innermost array is empty.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Members(2) gives {"k0": 0,"k1": 0}. Keys count from 0, so member 1001 is the one named k1000.
std::string Members(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    }
    return text + "}";
}

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

// What a reading of `text` reports, "" when it reads.
std::string ProblemOf(const std::string& text, const JsonReader::Limits& limits = {}) {
    JsonProblem problem;
    return JsonReader::Read(text, problem, limits) ? "" : problem.Describe();
}

TEST(JsonReaderTest, LimitsAndFaultsAreNamedWithTheirPath) {
    // An empty problem means the text must read. Otherwise it is a part of the message that must
    // appear, so a case may leave out the parser's own wording.
    struct Case {
        std::string text;
        std::string problem;
        JsonReader::Limits limits = {};
    };
    // The limits 64 and 1000 are written out in these two texts, while the cases below use the
    // constants; a change of a limit has to be made here too.
    const std::string deep = ": expected at most 64 levels of nesting, found level 65";
    const std::string wide = ": expected an object of at most 1000 members, found member 1001";
    // Limits are given as bytes, depth and members, and a member limit of 0 turns that check off,
    // which is why 5000 members read. An object counts as a level like an array: around 63 arrays
    // it makes 64 and passes, around 64 it makes 65 and fails. In the case that starts with two
    // escaped backslashes, the quote after them closes the string, so the brackets that follow do
    // count.
    const Case cases[] = {
        {Nested(JsonReader::kMaxDepth), ""},
        {Nested(JsonReader::kMaxDepth + 1), Repeat("/0", JsonReader::kMaxDepth) + deep},
        {"{\"a\": " + Nested(JsonReader::kMaxDepth - 1) + "}", ""},
        {"{\"a\": " + Nested(JsonReader::kMaxDepth) + "}", deep},
        // Brackets and colons in strings, also after an escaped quote, are text.
        {"[\"" + std::string(1000, '[') + "\"]", ""},
        {"[\"\\\"" + std::string(1000, '{') + "\"]", ""},
        {"[\"\\\\\"," + Nested(JsonReader::kMaxDepth) + "]", deep},
        {"{\"a\": \"" + std::string(5000, ':') + "\"}", ""},
        {Members(JsonReader::kMaxMembers), ""},
        {Members(JsonReader::kMaxMembers + 1), "at /k1000" + wide},
        // Members of nested objects count for their own object; array elements not at all.
        {"{\"a\": " + Members(600) + ", \"b\": " + Members(600) + "}", ""},
        {"[" + Repeat("0,", 2500) + "0]", ""},
        {Members(5000), "", {JsonReader::kMaxBytes, JsonReader::kMaxDepth, 0}},
        {"[1, 2]", "at the top: expected at most 4 bytes, found 6 bytes", {4, 64, 0}},
        // Syntax, numbers and UTF-8, each at the value it broke.
        {R"({"a": [1, tru]})",
         "at /a/1: expected valid JSON, found syntax error while parsing "
         "value - invalid literal; last read: '1, tru]' (line 1, column "
         "14)"},
        {R"({"a": {"b": 1e999}})",
         "at /a/b: expected a number within the range of a double, "
         "found 1e999"},
        {"{\"a\": [\"ok\", \"\xff\"]}", "at /a/1: expected UTF-8 text, found the byte 0xFF"},
        {"{\"a\": \"\xc3\"}", "at /a: expected UTF-8 text, found the byte 0x22"},
        {R"(["\ud800"])", "at /0: expected valid JSON"},
        {"",
         "at the top: expected valid JSON, found syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal (line 1, column 1)"},
        {"{} {}", "at the top: expected valid JSON"},
        // A key that would read as two segments, or that holds control bytes, stays one.
        {R"({"a/b~": {"\n": tru}})", "at /a~1b~0/\\x0A: expected valid JSON"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters because some texts are thousands long.
        SCOPED_TRACE(c.text.substr(0, 40));
        const std::string problem = ProblemOf(c.text, c.limits);
        // Needs its own branch: searching for an empty string succeeds in any message, so find
        // would pass even when the reading failed.
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(JsonReaderTest, KeepsMembersInDocumentOrderAndNamesAFileThatCannotBeRead) {
    JsonProblem problem;
    // The key b comes before a on purpose, since a reader that sorted its keys would swap them.
    const auto ordered = JsonReader::ReadOrdered(R"({"b": 1, "a": [true, null, "x"]})", problem);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"b":1,"a":[true,null,"x"]})");

    ScopedTempDir folder;
    const std::filesystem::path file = folder.Path() / "data.json";
    struct Case {
        const char* name;
        std::string found;
    };
    // A directory under a .json name, so that the path exists but is no regular file.
    ASSERT_EQ(::mkdir((folder.Path() / "folder.json").c_str(), 0755), 0);
    const Case cases[] = {{"missing.json", "cannot open: No such file or directory"},
                          {"folder.json", "is a directory, not a regular file"}};
    for (const Case& c : cases) {
        JsonProblem missing;
        EXPECT_FALSE(JsonReader::ReadOrderedFile(folder.Path() / c.name, missing));
        // Compared in full, unlike the table above, so the quoted file name and the place are
        // checked too.
        EXPECT_EQ(missing.Describe(), "'" + (folder.Path() / c.name).string() +
                                          "' at the top: expected a readable file, found " +
                                          c.found);
    }
    // The value of y is missing. It sits in element 1 of the array under x, hence the path /x/1/y.
    ScopedTempDir::Write(file, R"({"x": [1, {"y": }]})");
    JsonProblem broken;
    EXPECT_FALSE(JsonReader::ReadOrderedFile(file, broken));
    EXPECT_EQ(broken.file, file.string());
    EXPECT_EQ(broken.path, "/x/1/y");
}

}  // namespace
}  // namespace engine
