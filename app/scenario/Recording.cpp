/*
 * Writes a run's recording to a JSON file and reads it back, checking the values on the way in.
 * Save builds the header fields as one object and appends the events by hand, one to a line. Load
 * reads the text and passes it to Parse, which turns it into JSON and walks it with the helpers
 * here. Those report a bad value by throwing, and Parse turns the exception into an error text and
 * an empty result, so callers never get a half-read recording.
 */
#include "app/scenario/Recording.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/scenario/ScriptParser.h"
#include "engine/io/JsonReader.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"

namespace scenario {

namespace {

using OrderedJson = nlohmann::ordered_json;

// 2: input by tick, not by display frame.
constexpr int kVersion = 2;

// Writing and reading both use these words: PointerKind compares against them, so the two sides
// cannot drift apart. Kinds other than down and move come out as "up", so Screen and Set must be
// handled before calling it.
const char* PointerName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::PointerDown:
            return "down";
        case InputEvent::Kind::PointerMove:
            return "move";
        default:
            return "up";
    }
}

// Gives an object such as {"tick":12,"screen":[800,600]}. Which of the keys screen, set or pointer
// is present tells FromJson the kind.
OrderedJson ToJson(const InputEvent& event) {
    OrderedJson json = {{"tick", event.tick}};
    switch (event.kind) {
        case InputEvent::Kind::Screen:
            json["screen"] = {event.size.x, event.size.y};
            break;
        case InputEvent::Kind::Set:
            // The action's source is JSON text; parsing it nests it as a value instead of a quoted
            // string. A Set event must hold its action here.
            json["set"] = OrderedJson::parse(event.set->source);
            break;
        default:
            json["pointer"] = PointerName(event.kind);
            json["x"] = event.position.x;
            json["y"] = event.position.y;
            json["id"] = event.pointerId;
            break;
    }
    return json;
}

// The limits a recording's values must keep; the command line holds runs to the same ones.
constexpr double kMinFixedDt = 0.0001;
constexpr double kMaxFixedDt = 0.1;
// Fits in an int, so the casts of frame and tick counts below lose nothing.
constexpr long long kMaxFrames = 1'000'000'000;
// A real frame lasts as long as the process was stopped, and a run records it as it came; the
// engine clamps what it steps anyway. A day is past any pause yet keeps the sum of all deltas
// far from overflowing.
constexpr double kMaxFrameDelta = 86'400.0;
// Far beyond any screen, yet far from where a float loses whole pixels.
constexpr double kMaxCoordinate = 1e6;
constexpr long long kMaxScreenSide = 16384;
constexpr long long kMaxPointerId = 255;

// A fault in the recording, naming the field it was found in.
struct Fault : std::runtime_error {
    // The message reads like "field 'tick': missing"; the event loop puts the event's index in
    // front of it.
    Fault(const std::string& field, const std::string& problem)
        : std::runtime_error("field '" + field + "': " + problem) {}
};

std::string Shown(const OrderedJson& value) {
    return engine::JsonReader::Shown(value);
}

// The reference points into the given object, which must outlive it.
const OrderedJson& Member(const OrderedJson& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end()) {
        throw Fault(field, "missing");
    }
    return *found;
}

// Every whole number of a recording is at least 0.
long long WholeNumber(const OrderedJson& value, const std::string& field, long long max) {
    // The parser stores a negative number as signed and 5.0 as a float, so both fail the first
    // test. Comparing as unsigned keeps a value beyond the signed range from wrapping round to a
    // negative one and passing.
    const bool fits =
        value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    if (!fits) {
        throw Fault(field, "expected a whole number from 0 to " + std::to_string(max) + ", found " +
                               Shown(value));
    }
    return value.get<long long>();
}

double Number(const OrderedJson& value, const std::string& field, double min, double max) {
    const double number = value.is_number() ? value.get<double>() : 0.0;
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    if (!value.is_number() || !(number >= min && number <= max)) {
        throw Fault(field, "expected a number from " + OrderedJson(min).dump() + " to " +
                               OrderedJson(max).dump() + ", found " + Shown(value));
    }
    return number;
}

std::string Text(const OrderedJson& value, const std::string& field) {
    // The type test must come first, since get_ref throws its own error on a value that is no
    // string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw Fault(field, "expected a text, found " + Shown(value));
    }
    return value.get<std::string>();
}

// A value that is not a string equals none of the names and ends in the same error as an unknown
// word.
InputEvent::Kind PointerKind(const OrderedJson& value) {
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove,
                            InputEvent::Kind::PointerUp}) {
        if (value == PointerName(kind)) {
            return kind;
        }
    }
    throw Fault("pointer", "unknown pointer event " + Shown(value) + " (down, move, up)");
}

// Reads one event, given the tick of the event before it and the run's tick count. With both
// screen and set present, screen wins; with neither, the event must be a pointer event.
InputEvent FromJson(const OrderedJson& json, int previousTick, int ticks) {
    if (!json.is_object()) {
        throw std::runtime_error("expected an object, found " + Shown(json));
    }
    InputEvent event;
    // The tick may equal the count: in a run of 100 ticks, 100 marks input that came after the
    // last one, numbered 99.
    event.tick = static_cast<int>(WholeNumber(Member(json, "tick"), "tick", ticks));
    // Equal ticks are fine, and their order in the array is the order they arrived. After tick 12,
    // another 12 passes and 11 is refused.
    if (event.tick < previousTick) {
        throw Fault("tick", "ticks out of order");
    }
    if (json.contains("screen")) {
        event.kind = InputEvent::Kind::Screen;
        const OrderedJson& size = json.at("screen");
        if (!size.is_array() || size.size() != 2) {
            throw Fault("screen", "expected [width, height], found " + Shown(size));
        }
        event.size = {static_cast<int>(WholeNumber(size[0], "screen", kMaxScreenSide)),
                      static_cast<int>(WholeNumber(size[1], "screen", kMaxScreenSide))};
    } else if (json.contains("set")) {
        event.kind = InputEvent::Kind::Set;
        // ParseSet takes text, so the nested value is turned back into it, the reverse of what
        // ToJson does.
        ScriptParser::SetResult parsed = ScriptParser::ParseSet(json.at("set").dump());
        if (!parsed.action) {
            throw std::runtime_error(parsed.error.Describe());
        }
        event.set = std::move(parsed.action);
    } else {
        event.kind = PointerKind(Member(json, "pointer"));
        event.position = {
            static_cast<float>(Number(Member(json, "x"), "x", -kMaxCoordinate, kMaxCoordinate)),
            static_cast<float>(Number(Member(json, "y"), "y", -kMaxCoordinate, kMaxCoordinate))};
        event.pointerId = json.contains("id")
                              ? static_cast<int>(WholeNumber(json.at("id"), "id", kMaxPointerId))
                              : 0;
    }
    return event;
}

// The order matters: fixedDt and frames must be known before frameDeltas can be judged, and ticks
// before the events, whose ticks it bounds.
Recording FromJson(const OrderedJson& json) {
    if (!json.is_object()) {
        throw std::runtime_error("expected an object, found " + Shown(json));
    }
    if (Member(json, "version") != kVersion) {
        throw Fault("version", Shown(json.at("version")) + " is not " + std::to_string(kVersion));
    }
    Recording recording;
    recording.scene = Text(Member(json, "scene"), "scene");
    const OrderedJson& seed = Member(json, "seed");
    // A seed may use all 64 bits, more than WholeNumber's signed limit can express, so it has its
    // own test.
    if (!seed.is_number_unsigned()) {
        throw Fault("seed",
                    "expected a whole number from 0 to 18446744073709551615, found " + Shown(seed));
    }
    recording.seed = seed.get<std::uint64_t>();
    // The field must be present even when null; null means the frames had varying lengths and
    // frameDeltas is required.
    if (const OrderedJson& step = Member(json, "fixedDt"); !step.is_null()) {
        recording.fixedDt = Number(step, "fixedDt", kMinFixedDt, kMaxFixedDt);
    }
    recording.frames = static_cast<int>(WholeNumber(Member(json, "frames"), "frames", kMaxFrames));
    // Optional: a recording without it keeps the member's default.
    if (json.contains("adOverlay")) {
        if (!json.at("adOverlay").is_boolean()) {
            throw Fault("adOverlay",
                        "expected true or false, found " + Shown(json.at("adOverlay")));
        }
        recording.adOverlay = json.at("adOverlay").get<bool>();
    }
    if (!recording.fixedDt) {
        const OrderedJson& deltas = Member(json, "frameDeltas");
        // FrameDelta looks deltas up by frame number, so 3 frames need exactly 3 entries.
        if (!deltas.is_array() || deltas.size() != static_cast<std::size_t>(recording.frames)) {
            throw Fault("frameDeltas", "must hold one delta per frame");
        }
        for (const OrderedJson& delta : deltas) {
            recording.frameDeltas.push_back(Number(delta, "frameDeltas", 0.0, kMaxFrameDelta));
        }
    }
    recording.ticks = static_cast<int>(WholeNumber(Member(json, "ticks"), "ticks", kMaxFrames));
    const OrderedJson& events = Member(json, "events");
    if (!events.is_array()) {
        throw Fault("events", "expected an array, found " + Shown(events));
    }
    int index = 0;
    for (const OrderedJson& event : events) {
        try {
            // The first event is compared with tick 0, which any valid tick meets.
            const int previous = recording.events.empty() ? 0 : recording.events.back().tick;
            recording.events.push_back(FromJson(event, previous, recording.ticks));
        } catch (const std::exception& failure) {
            // Adds the 0-based position, giving for instance "event 3, field 'tick': ticks out of
            // order".
            throw std::runtime_error("event " + std::to_string(index) + ", " + failure.what());
        }
        ++index;
    }
    return recording;
}

}  // namespace

// With a fixed step every frame number gets that step, even one past the end; otherwise a frame
// outside the recorded range gets 0.
double Recording::FrameDelta(int frame) const {
    if (fixedDt) {
        return *fixedDt;
    }
    return frame >= 0 && frame < static_cast<int>(frameDeltas.size())
               ? frameDeltas[static_cast<std::size_t>(frame)]
               : 0.0;
}

bool Recording::Save(const std::filesystem::path& file) const {
    // fixedDt starts as null, so the field FromJson insists on is there for varying frame lengths
    // too.
    OrderedJson json = {{"version", kVersion},   {"scene", scene},   {"seed", seed},
                        {"fixedDt", nullptr},    {"frames", frames}, {"ticks", ticks},
                        {"adOverlay", adOverlay}};
    if (fixedDt) {
        json["fixedDt"] = *fixedDt;
    } else {
        json["frameDeltas"] = frameDeltas;
    }
    // One event a line: a recording reads (and diffs) like a log of the run's input.
    std::string text = json.dump();
    // Drops the object's closing brace so the events array can be added as its last field; the
    // brace comes back with the final "]}".
    text.pop_back();
    text += ",\"events\":[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The first event follows a bare line break and later ones a comma as well, so an empty
        // list still gives a valid array.
        text += (i ? ",\n" : "\n") + ToJson(events[i]).dump();
    }
    text += "\n]}\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this one test covers opening, writing
    // and flushing.
    if (!out.flush()) {
        engine::Log::Error("Recording: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = engine::TextFile::Read(file, problem);
    if (!text) {
        error = "cannot read '" + file.string() + "': " + problem;
        return std::nullopt;
    }
    return Parse(*text, error);
}

// Malformed JSON and bad content both end as an empty result with error set; on success error is
// left as it was.
std::optional<Recording> Recording::Parse(std::string_view text, std::string& error) {
    engine::JsonProblem problem;
    const std::optional<OrderedJson> root = engine::JsonReader::ReadOrdered(text, problem);
    if (!root) {
        error = "not valid JSON " + problem.Describe();
        return std::nullopt;
    }
    try {
        return FromJson(*root);
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

}  // namespace scenario
