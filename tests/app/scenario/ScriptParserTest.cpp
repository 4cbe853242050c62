/*
 * Checks how ScriptParser turns the JSON of a scenario into steps and how it reports one it
 * refuses. Most cases go through Parse, whose result holds either a script or an error with a
 * step, a field and a message; a table of faulty scripts checks that the error points to the right
 * place. Other tests read the parsed steps back through their nested variants, and the last sends
 * the source text kept in a set step through ParseSet. No game or world is run here, so rules
 * about the order of steps are judged from the text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenario/ScriptParser.h"

namespace scenario {
namespace {

// A step list wrapped into a script.
std::string Steps(const std::string& steps) {
    // The steps are pasted in unchecked, so several must bring their own commas. Faults outside
    // the list, such as an unknown top-level field, need a document written out in full.
    return R"({"steps": [)" + steps + "]}";
}

struct BadScript {
    const char* what;
    std::string text;
    // Counted from 1. It is 0 when the fault lies with the document and not with a step, as with
    // broken JSON, a missing step list or nesting that is too deep.
    int step;
    // For a field inside another the path is joined with a dot, as in `number.min`. If a step
    // lacks a choice among several fields, one of them stands for the group: `pref` for an empty
    // set or expect, `active` for a bare object, `object` for a capture.
    const char* field;
};

// Several rows concern fields that are valid alone but not together: `count` with `absent`, a
// range with `equals`, `plus` with `minus`, or `closesAfter` on an ad that is off. Others depend
// on earlier steps: a stored value or a seed is refused after a wait, and a number may refer just
// to names captured before it, so the fault is placed in step 2.
TEST(ScriptParserTest, RefusesWhatItCannotFollowNamingTheStepAndTheField) {
    // The time limits follow from the frame count. At 60 frames a second, 3e7 s is 1.8e9 frames,
    // just below the largest 32-bit int of 2147483647, and 1e9 s is far above it; both are
    // refused. An int of 2147483648 is one past that range. A drag's end point is bounded as well:
    // from 1000000 by another 1000000 gives 2000000, twice what a recording holds. From the
    // centre, -999000 is refused although it is itself below the bound, since the centre adds a
    // distance of its own.
    const BadScript cases[] = {
        {"not JSON", "{\"steps\": [", 0, ""},
        {"not an object", "[]", 0, ""},
        {"no steps", "{}", 0, "steps"},
        {"steps not a list", R"({"steps": {}})", 0, "steps"},
        {"unknown top-level field", R"({"sceen": "Game", "steps": []})", 0, "sceen"},
        {"step not an object", Steps("1"), 1, ""},
        {"no kind", Steps(R"({"seconds": 1})"), 1, "do"},
        {"unknown kind", Steps(R"({"do": "wait", "seconds": 1}, {"do": "jump"})"), 2, "do"},
        {"missing field", Steps(R"({"do": "wait"})"), 1, "seconds"},
        {"wrong type", Steps(R"({"do": "wait", "seconds": "1"})"), 1, "seconds"},
        {"out of range", Steps(R"({"do": "wait", "seconds": -1})"), 1, "seconds"},
        {"unknown field", Steps(R"({"do": "wait", "seconds": 1, "frames": 2})"), 1, "frames"},
        {"note not text", Steps(R"({"do": "wait", "seconds": 1, "note": 3})"), 1, "note"},
        {"tap without a name", Steps(R"({"do": "tap", "object": ""})"), 1, "object"},
        {"drag without dy", Steps(R"({"do": "drag", "dx": 5, "seconds": 1})"), 1, "dy"},
        {"drag start not a point",
         Steps(R"({"do": "drag", "dx": 5, "dy": 0, "seconds": 1, "from": [1]})"), 1, "from"},
        {"set of nothing", Steps(R"({"do": "set"})"), 1, "pref"},
        {"set of two things", Steps(R"({"do": "set", "pref": "a", "int": 1, "network": "wifi"})"),
         1, "network"},
        {"int that is not whole", Steps(R"({"do": "set", "pref": "a", "int": 1.5})"), 1, "int"},
        {"stored value after the start",
         Steps(R"({"do": "wait", "seconds": 1}, {"do": "set", "pref": "a", "int": 1})"), 2, "pref"},
        {"unknown network", Steps(R"({"do": "set", "network": "5g"})"), 1, "network"},
        {"ads not an object", Steps(R"({"do": "set", "ads": "watch"})"), 1, "ads"},
        {"ads viewer unknown", Steps(R"({"do": "set", "ads": {"viewer": "sleep"}})"), 1, "ads"},
        {"expect of nothing", Steps(R"({"do": "expect"})"), 1, "pref"},
        {"object expectation of nothing", Steps(R"({"do": "expect", "object": "A"})"), 1, "active"},
        {"negative count", Steps(R"({"do": "expect", "event": "e", "count": -1})"), 1, "count"},
        {"count and absent", Steps(R"({"do": "expect", "event": "e", "count": 1, "absent": true})"),
         1, "absent"},
        {"unknown log level", Steps(R"({"do": "expect", "log": "x", "level": "debug"})"), 1,
         "level"},
        {"unknown outcome", Steps(R"({"do": "expect", "outcome": "draw"})"), 1, "outcome"},
        {"time scale as text", Steps(R"({"do": "expect", "timeScale": "0"})"), 1, "timeScale"},
        {"path with an empty part", Steps(R"({"do": "tap", "object": "Card//Price"})"), 1,
         "object"},
        {"index from 0", Steps(R"({"do": "tap", "object": "Price[0]"})"), 1, "object"},
        {"index not a number", Steps(R"({"do": "expect", "object": "Price[x]", "active": true})"),
         1, "object"},
        {"unclosed index", Steps(R"({"do": "expect", "object": "Price[2", "active": true})"), 1,
         "object"},
        {"pattern that is no regex",
         Steps(R"({"do": "expect", "object": "A", "textMatches": "(12"})"), 1, "textMatches"},
        // What overflowed a backtracking engine's counters: a back-reference, a repeat past 1000.
        {"huge back-reference",
         Steps(R"({"do": "expect", "object": "A", "textMatches": "\\99999999999999999999"})"), 1,
         "textMatches"},
        {"huge repeat count",
         Steps(
             R"({"do": "tap", "object": "B"}, {"do": "expect", "object": "A", "textMatches": "a{1001}"})"),
         2, "textMatches"},
        {"number check of nothing", Steps(R"({"do": "expect", "object": "A", "number": {}})"), 1,
         "number.min"},
        {"range and equality",
         Steps(R"({"do": "expect", "pref": "a", "number": {"min": 1, "equals": 2}})"), 1,
         "number.equals"},
        {"plus without equals",
         Steps(R"({"do": "expect", "pref": "a", "number": {"min": 1, "plus": 2}})"), 1,
         "number.plus"},
        {"plus and minus",
         Steps(R"({"do": "expect", "pref": "a", "number": {"equals": 1, "plus": 2, "minus": 1}})"),
         1, "number.minus"},
        {"unknown number field",
         Steps(R"({"do": "expect", "pref": "a", "number": {"equals": 1, "within": 2}})"), 1,
         "number.within"},
        {"comparison with nothing captured",
         Steps(R"({"do": "capture", "name": "a", "pref": "Money"},
                  {"do": "expect", "pref": "Money", "number": {"equals": "a", "minus": "b"}})"),
         2, "number.minus"},
        {"capture of nothing", Steps(R"({"do": "capture", "name": "a"})"), 1, "object"},
        {"capture without a name", Steps(R"({"do": "capture", "pref": "Money"})"), 1, "name"},
        {"empty event order", Steps(R"({"do": "expect", "events": []})"), 1, "events"},
        {"event order of numbers", Steps(R"({"do": "expect", "events": [1]})"), 1, "events"},
        {"seed below 0", Steps(R"({"do": "set", "seed": -1})"), 1, "seed"},
        {"seed after the start", Steps(R"({"do": "wait", "seconds": 1}, {"do": "set", "seed": 2})"),
         2, "seed"},
        {"unknown app-open state", Steps(R"({"do": "set", "appOpenAd": "later"})"), 1, "appOpenAd"},
        {"an ad that is off closing",
         Steps(R"({"do": "set", "appOpenAd": "off", "closesAfter": 2})"), 1, "closesAfter"},
        // Hostile values: a wait too long to fit the frame count lasted no frame, one just
        // below it never ended, and 2^64 - 1 came out as -1.
        {"nested too deeply",
         Steps(R"({"do": "set", "note": )" + std::string(100000, '[') + std::string(100000, ']') +
               "}"),
         0, ""},
        {"wait of 1e9 s", Steps(R"({"do": "wait", "seconds": 1e9})"), 1, "seconds"},
        {"wait of 3e7 s", Steps(R"({"do": "wait", "seconds": 3e7})"), 1, "seconds"},
        {"drag of 1e9 s", Steps(R"({"do": "drag", "dx": 5, "dy": 0, "seconds": 1e9})"), 1,
         "seconds"},
        {"drag by 1e300 px", Steps(R"({"do": "drag", "dx": 1e300, "dy": 0, "seconds": 1})"), 1,
         "dx"},
        // Each position of a drag is one its recording can hold, so its replay reads it.
        {"drag past what a recording holds",
         Steps(R"({"do": "drag", "dx": 1000000, "dy": 0, "seconds": 1, "from": [1000000, 0]})"), 1,
         "dx"},
        {"drag from the centre past it",
         Steps(R"({"do": "drag", "dx": 0, "dy": -999000, "seconds": 1})"), 1, "dy"},
        {"drag from 1e300 px",
         Steps(R"({"do": "drag", "dx": 5, "dy": 0, "seconds": 1, "from": [1e300, 0]})"), 1, "from"},
        {"int of 2^64 - 1", Steps(R"({"do": "set", "pref": "a", "int": 18446744073709551615})"), 1,
         "int"},
        {"int just past the range", Steps(R"({"do": "set", "pref": "a", "int": 2147483648})"), 1,
         "int"},
        {"float beyond a float", Steps(R"({"do": "set", "pref": "a", "float": 1e300})"), 1,
         "float"},
        {"count of 2^64 - 1",
         Steps(R"({"do": "expect", "event": "e", "count": 18446744073709551615})"), 1, "count"},
    };
    for (const BadScript& bad : cases) {
        const ScriptParser::Result result = ScriptParser::Parse(bad.text);
        // Ends the test at the first script that is accepted, because there would be no error for
        // the checks below to read.
        ASSERT_FALSE(result.script) << bad.what;
        EXPECT_EQ(result.error.step, bad.step) << bad.what;
        EXPECT_EQ(result.error.field, bad.field) << bad.what << ": " << result.error.Describe();
        // The wording is left open here; the next test pins down one line in full.
        EXPECT_FALSE(result.error.message.empty()) << bad.what;
    }
}

TEST(ScriptParserTest, TheErrorLineNamesStepAndField) {
    const auto result = ScriptParser::Parse(Steps(R"({"do": "wait", "seconds": 1},
                                                     {"do": "tap", "object": 4})"));
    // The line gives both the expected and the found kind, so a script's author can correct it
    // without looking up the format.
    EXPECT_EQ(result.error.Describe(), "step 2, field 'object': expected a string, got a number");
}

TEST(ScriptParserTest, ReadsEveryKindOfStep) {
    // The stored values come first because they are refused once a wait has gone by, whereas the
    // network may be set after one.
    const auto result = ScriptParser::Parse(R"({"scene": "Game", "steps": [
        {"do": "set", "pref": "Coins", "int": 7},
        {"do": "set", "pref": "Volume", "float": 0.5},
        {"do": "wait", "seconds": 0.25, "note": "settle"},
        {"do": "drag", "dx": 40, "dy": -10, "seconds": 0.5, "from": [10, 20]},
        {"do": "set", "network": "system"},
        {"do": "expect", "event": "level_start", "absent": true},
        {"do": "expect", "pref": "Coins", "absent": false}
    ]})");
    // Must hold before the result is dereferenced on the next line.
    ASSERT_TRUE(result.script) << result.error.Describe();
    const Script& script = *result.script;
    EXPECT_EQ(script.scene, "Game");
    ASSERT_EQ(script.steps.size(), 7u);
    // Three layers are unpacked: the step's action, what the set action sets, and the stored
    // value. std::get throws if a layer holds another kind, so a step read as the wrong kind fails
    // the test as well.
    EXPECT_EQ(std::get<SetPref>(std::get<SetAction>(script.steps[0].action).what).value,
              engine::PreferenceStore::Value(7));
    // Compared as a float value, next to the int above: the field name in the script decides which
    // kind is stored.
    EXPECT_EQ(std::get<SetPref>(std::get<SetAction>(script.steps[1].action).what).value,
              engine::PreferenceStore::Value(0.5f));
    EXPECT_EQ(script.steps[2].note, "settle");
    // The third step, at index 2, carries number 3, the same counting that the error lines use.
    EXPECT_EQ(script.steps[2].number, 3);
    const auto& drag = std::get<DragStep>(script.steps[3].action);
    EXPECT_EQ(drag.delta, glm::vec2(40.f, -10.f));
    EXPECT_EQ(drag.from, glm::vec2(10.f, 20.f));
    // "system" is kept as no value, unlike a named network, which would set one.
    EXPECT_FALSE(std::get<SetNetwork>(std::get<SetAction>(script.steps[4].action).what)
                     .reachability.has_value());
    // For an event, `absent` is turned into an expected count of 0, which is why a script may not
    // give both.
    EXPECT_EQ(std::get<ExpectEvent>(std::get<Expectation>(script.steps[5].action)).count, 0);
    const auto& present = std::get<ExpectPref>(std::get<Expectation>(script.steps[6].action));
    // With `absent: false` and no value, the step asks just that something is stored, so neither
    // field is set.
    EXPECT_FALSE(present.absent);
    EXPECT_FALSE(present.value);
}

TEST(ScriptParserTest, ASetStepReadsBackFromItsOwnSource) {
    const auto script = ScriptParser::Parse(
        Steps(R"({"do": "set", "ads": {"viewer": "close_early", "rewardedFill": false}})"));
    ASSERT_TRUE(script.script);
    const auto& set = std::get<SetAction>(script.script->steps[0].action);
    // The step keeps the text it was read from, and ParseSet must accept that text on its own,
    // without a surrounding step list.
    const ScriptParser::SetResult again = ScriptParser::ParseSet(set.source);
    ASSERT_TRUE(again.action) << again.error.Describe();
    // Compares the ad settings as JSON, so a field lost or altered on the second reading would
    // show.
    EXPECT_EQ(std::get<SetAds>(again.action->what).json, std::get<SetAds>(set.what).json);
}

}  // namespace
}  // namespace scenario
