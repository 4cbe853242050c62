/*
 * Pins down what Recording::Parse accepts and how it words a refusal. RecordingWith wraps frame
 * settings and an event list into a JSON document, and kFixed and kDown supply valid pieces, so a
 * case spells out little beyond its one fault. One test reads a good recording back field by
 * field; the other sends a table of bad documents through the same call. The result comes in two
 * parts: an optional that is empty on refusal, and an error string filled through a reference.
 */
#include "app/scenario/Recording.h"

#include <gtest/gtest.h>

#include <string>

namespace scenario {
namespace {

// A recording's head with `fields` in place of the frame settings, and `events`.
std::string RecordingWith(const std::string& fields, const std::string& events) {
    // Both arguments are pasted in as raw text between commas. `fields` must therefore hold at
    // least one member and no outer comma, while `events` may be empty and then gives an empty
    // list.
    return R"({"version": 2, "scene": "Sandbox", "seed": 7, )" + fields +
           R"(, "adOverlay": false, "events": [)" + events + "]}";
}

// Twelve ticks against ten frames: events are bounded by `ticks`, so tick 13 is refused with the
// range 0 to 12, not 0 to 10.
constexpr const char* kFixed = R"("fixedDt": 0.02, "frames": 10, "ticks": 12)";
// Sits at tick 2, so an "up" at tick 1 placed after it makes event 1 the one out of order.
constexpr const char* kDown = R"({"tick": 2, "pointer": "down", "x": 10, "y": 20, "id": 0})";

TEST(RecordingTest, ReadsWhatWasRecorded) {
    std::string error;
    const std::optional<Recording> recording = Recording::Parse(
        RecordingWith(kFixed, std::string(kDown) + R"(, {"tick": 3, "screen": [540, 960]})"),
        error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 7u);
    EXPECT_EQ(recording->frames, 10);
    EXPECT_EQ(recording->ticks, 12);
    // Stops the test if the count is off, since the lines below index into the list.
    ASSERT_EQ(recording->events.size(), 2u);
    EXPECT_EQ(recording->events[0].position, glm::vec2(10.f, 20.f));
    EXPECT_EQ(recording->events[1].size, glm::ivec2(540, 960));
}

// Each fault is refused with one line naming the event and the field; each of these was once
// read anyway, as undefined behaviour (a float where a whole number belongs), as a run that
// could not replay (a pointer at 1e300 written back as null) or as a step the command line
// refuses.
TEST(RecordingTest, RefusesEveryValueOfTheWrongKindOrRange) {
    struct Case {
        std::string text;
        // Part of the expected message, looked up as a substring, so a case may give just the
        // field or the whole wording.
        const char* reported;
    };
    // The two seed cases write out the whole document because RecordingWith already supplies a
    // seed of 7. The nesting case puts 100000 brackets where `x` belongs, far past the 64 levels
    // allowed.
    const Case cases[] = {
        {R"({"version": 1.5})", "field 'version': 1.5 is not 2"},
        {RecordingWith(R"("fixedDt": 0.02, "frames": 10.5)", ""),
         "field 'frames': expected a whole number"},
        {RecordingWith(R"("fixedDt": 0.02, "frames": -1)", ""), "field 'frames'"},
        {R"({"version": 2, "scene": "Sandbox", "seed": 1.5, "fixedDt": 0.02, "frames": 1, "events": []})",
         "field 'seed': expected a whole number from 0 to 18446744073709551615, found 1.5"},
        {R"({"version": 2, "scene": "Sandbox", "seed": -1, "fixedDt": 0.02, "frames": 1, "events": []})",
         "field 'seed'"},
        {RecordingWith(R"("fixedDt": 0, "frames": 10)", ""),
         "field 'fixedDt': expected a number from 0.0001 to 0.1, found 0"},
        {RecordingWith(R"("fixedDt": -1, "frames": 10)", ""), "field 'fixedDt'"},
        {RecordingWith(R"("fixedDt": 1e300, "frames": 10)", ""), "field 'fixedDt'"},
        {RecordingWith(R"("fixedDt": null, "frames": 2, "frameDeltas": [0.02, 1e300])", ""),
         "field 'frameDeltas'"},
        {RecordingWith(R"("fixedDt": null, "frames": 2, "frameDeltas": [0.02])", ""),
         "one delta per frame"},
        {RecordingWith(kFixed, R"({"tick": 2.5, "pointer": "down", "x": 1, "y": 2})"),
         "event 0, field 'tick': expected a whole number"},
        {RecordingWith(kFixed, R"({"tick": 13, "pointer": "down", "x": 1, "y": 2})"),
         "event 0, field 'tick': expected a whole number from 0 to 12"},
        {RecordingWith(kFixed,
                       std::string(kDown) + R"(, {"tick": 1, "pointer": "up", "x": 1, "y": 2})"),
         "event 1, field 'tick': ticks out of order"},
        {RecordingWith(kFixed, R"({"tick": 2, "pointer": "down", "x": 1e300, "y": 2})"),
         "event 0, field 'x': expected a number from -1000000.0 to 1000000.0, found 1e+300"},
        {RecordingWith(kFixed, R"({"tick": 2, "pointer": "down", "x": null, "y": 2})"),
         "event 0, field 'x'"},
        {RecordingWith(kFixed, R"({"tick": 2, "pointer": "down", "x": 1, "y": 2, "id": 1.5})"),
         "event 0, field 'id'"},
        {RecordingWith(kFixed, R"({"tick": 2, "screen": [540.5, 960]})"),
         "event 0, field 'screen'"},
        {RecordingWith(kFixed, R"({"tick": 2, "screen": [540]})"), "event 0, field 'screen'"},
        {RecordingWith(kFixed, R"({"tick": 2, "pointer": "hover", "x": 1, "y": 2})"),
         "event 0, field 'pointer': unknown pointer event \"hover\""},
        {RecordingWith(
             kFixed,
             R"({"tick": 2, "set": {"do": "set", "pref": "a", "int": 18446744073709551615}})"),
         "event 0, field 'int': out of range"},
        {RecordingWith(kFixed, "3"), "event 0, expected an object"},
        {"[]", "expected an object"},
        {RecordingWith(
             kFixed, "{" + std::string(R"("frame": 2)") +
                         [] {
                             // Members k0 to k99999 follow `frame`, so the first thousand are
                             // `frame` and k0 to k998. The one over the limit is k999, where the
                             // reported path ends.
                             std::string members;
                             for (int i = 0; i < 100000; ++i) {
                                 members += ", \"k" + std::to_string(i) + "\": 0";
                             }
                             return members;
                         }() +
                         "}"),
         "not valid JSON at /events/0/k999: expected an object of at most 1000 members"},
        {RecordingWith(kFixed, R"({"tick": 2, "pointer": "down", "x": )" +
                                   std::string(100000, '[') + std::string(100000, ']') + "}"),
         "expected at most 64 levels of nesting"},
        {"{\"version\": 1e616}",
         "at /version: expected a number within the range of a double, found 1e616"},
    };
    for (const Case& c : cases) {
        // The cases share the assertions below, so the document's text is attached to a failure to
        // tell which case it was.
        SCOPED_TRACE(c.text);
        // Declared inside the loop so that a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, error));
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace scenario
