/*
 * Turns JSON text into typed script steps, or into one error that names the step and field at
 * fault. Objects are read through Fields, which marks what was read, so that RejectUnknown can
 * refuse the rest once the reading is done. A fault is thrown as a Failure and caught in Parse or
 * ParseSet, so the first one ends the parse. Parse takes the steps in order, because `started`
 * depends on the steps before, and then checks captured names over the whole list. ParseSet reads
 * a single set step with the same helpers.
 */
#include "app/scenario/ScriptParser.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "app/scenario/TextPattern.h"
#include "engine/io/JsonReader.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TextFile.h"
#include "sdk/ads/OfflineAdsBehaviour.h"
#include "sdk/core/SdkSettings.h"

namespace scenario {

namespace {

using Json = nlohmann::json;

// Also limits an ad's closesAfter, which is read through Fields::Seconds too.
constexpr double kMaxSeconds = 3600.0;
constexpr double kMaxPixels = 1e6;

// Thrown inside the parser; the step number is added where the step is known.
struct Failure {
    // As the script spells it, with "number." in front for a field inside a number check; empty
    // when the value as a whole is wrong.
    std::string field;
    std::string message;
};

// The words carry their article so that they can follow "expected a string, got" in a message.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        // Signed, unsigned and floating-point values have separate types in the library but read
        // the same to a script's author.
        default:
            return "a number";
    }
}

std::string Quoted(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) {
        // The first name opens with a quote and later ones with a comma before it, so "int" and
        // "float" give 'int', 'float'.
        text += (text.empty() ? "'" : ", '") + std::string(name) + "'";
    }
    return text;
}

// The fields of one JSON object, read one by one; whatever is left unread at the end is a
// field the script did not mean (a typo), which is refused rather than ignored.
class Fields {
public:
    explicit Fields(const Json& object) : object(object) {}

    // Does not mark the field as read: one that is only tested with Has is still refused by
    // RejectUnknown.
    bool Has(const char* name) const { return object.contains(name); }

    const Json& Required(const char* name) {
        if (!Has(name)) {
            throw Failure{name, "missing"};
        }
        // The typed readers below all come through here, so a field counts as read before its kind
        // and range are checked.
        used.insert(name);
        return object.at(name);
    }

    // Both limits are inclusive. The default minimum is the negated maximum, because
    // numeric_limits<double>::min() is the smallest positive normal value, not the lowest one.
    double Number(const char* name, double min = -std::numeric_limits<double>::max(),
                  double max = std::numeric_limits<double>::max()) {
        const Json& value = Required(name);
        if (!value.is_number()) {
            throw Failure{name, "expected a number, got " + Describe(value)};
        }
        const double number = value.get<double>();
        if (number < min) {
            throw Failure{name, "must be at least " + Json(min).dump()};
        }
        if (number > max) {
            throw Failure{name, "must be at most " + Json(max).dump()};
        }
        return number;
    }

    // The minimum applies to a value the script gives; the fallback is returned unchecked.
    double OptionalNumber(const char* name, double fallback, double min) {
        return Has(name) ? Number(name, min) : fallback;
    }

    // Seconds of a wait or a drag: a run is stepped tick by tick, so a longer one would never
    // end in practice.
    double Seconds(const char* name) { return Number(name, 0.0, kMaxSeconds); }

    // Screen pixels, far beyond any screen yet well inside a float's whole numbers.
    float Pixels(const char* name) {
        return static_cast<float>(Number(name, -kMaxPixels, kMaxPixels));
    }

    // Takes whole numbers only as JSON writes them: 3 passes, while 3.0 is stored as floating
    // point and refused. Callers can raise the lower limit; the upper one stays at int's maximum.
    int Integer(const char* name, int min = std::numeric_limits<int>::min()) {
        const Json& value = Required(name);
        if (!value.is_number_integer()) {
            throw Failure{name, "expected a whole number, got " + Describe(value)};
        }
        // Read as unsigned, 18446744073709551615 would come out as -1.
        const bool tooLarge = value.is_number_unsigned() &&
                              value.get<std::uint64_t>() >
                                  static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        const auto number = value.get<long long>();
        if (tooLarge || number < min || number > std::numeric_limits<int>::max()) {
            // Prints the JSON value rather than `number`, which may have wrapped:
            // 18446744073709551615 appears as written, not as -1.
            throw Failure{name, "out of range: " + value.dump() + " is not from " +
                                    std::to_string(min) + " to " +
                                    std::to_string(std::numeric_limits<int>::max())};
        }
        return static_cast<int>(number);
    }

    std::string String(const char* name, bool allowEmpty = false) {
        const Json& value = Required(name);
        if (!value.is_string()) {
            throw Failure{name, "expected a string, got " + Describe(value)};
        }
        std::string text = value.get<std::string>();
        // Empty text is refused by default, because elsewhere an empty string stands for "not
        // given", as in Amount::captured. A note and an exactly expected text are the callers'
        // exceptions.
        if (text.empty() && !allowEmpty) {
            throw Failure{name, "must not be empty"};
        }
        return text;
    }

    bool Bool(const char* name) {
        const Json& value = Required(name);
        if (!value.is_boolean()) {
            throw Failure{name, "expected true or false, got " + Describe(value)};
        }
        return value.get<bool>();
    }

    glm::vec2 Point(const char* name) {
        const Json& value = Required(name);
        const auto inRange = [](const Json& pixels) {
            // The kind is tested first because get<double>() on a non-number throws the library's
            // own exception, which the parser's handlers for Failure would not catch.
            return pixels.is_number() && std::abs(pixels.get<double>()) <= kMaxPixels;
        };
        // The order of the tests matters: the elements are looked at only once the value is known
        // to be an array of two.
        if (!value.is_array() || value.size() != 2 || !inRange(value[0]) || !inRange(value[1])) {
            throw Failure{name, "expected [x, y] in pixels from -" + Json(kMaxPixels).dump() +
                                    " to " + Json(kMaxPixels).dump() + ", got " + value.dump()};
        }
        return {value[0].get<float>(), value[1].get<float>()};
    }

    // The one field of `names` that is present; none or several is an error.
    const char* OneOf(std::initializer_list<const char*> names, const char* what) {
        // The result points at the caller's own literal, not into the JSON, so it can be compared
        // as text and passed back as a field name. It is not marked as read; the caller still has
        // to read it.
        const char* found = nullptr;
        for (const char* name : names) {
            if (!Has(name)) {
                continue;
            }
            if (found) {
                // Names the second field found, in the order of the list: with both 'int' and
                // 'float' given, the error is reported at 'float'.
                throw Failure{name, "give only one of " + Quoted(names)};
            }
            found = name;
        }
        if (!found) {
            throw Failure{*names.begin(),
                          std::string("missing: ") + what + " needs one of " + Quoted(names)};
        }
        return found;
    }

    // Call it after the object's last read, since a field that is read later would be refused here
    // as unknown.
    void RejectUnknown() const {
        for (const auto& [name, value] : object.items()) {
            if (!used.count(name)) {
                throw Failure{name, "unknown field"};
            }
        }
    }

private:
    // Held by reference: the JSON object has to outlive its reader.
    const Json& object;
    std::set<std::string, std::less<>> used;
};

// Turns the path parser's empty result and reason into a Failure under the field the path came
// from.
ObjectPath Path(Fields& fields, const char* name) {
    std::string error;
    std::optional<ObjectPath> path = ObjectPath::Parse(fields.String(name), error);
    if (!path) {
        throw Failure{name, error};
    }
    return std::move(*path);
}

// `which` is "int" or "float", as picked by OneOf; anything other than "int" is read as a float.
engine::PreferenceStore::Value StoredValue(Fields& fields, const char* which) {
    if (std::string_view(which) == "int") {
        return fields.Integer("int");
    }
    const double value = fields.Number("float");
    // Checked while still a double: 1e39 is a valid double but lies beyond a float, and converting
    // it would be undefined.
    if (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()) {
        throw Failure{"float", "out of range"};
    }
    return static_cast<float>(value);
}

std::optional<engine::NetworkReachability> Network(const std::string& text) {
    using engine::NetworkReachability;
    if (text == "offline") {
        return NetworkReachability::NotReachable;
    }
    if (text == "carrier") {
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    if (text == "wifi") {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    if (text == "system") {
        // An empty result is a valid answer here, the request to ask the operating system again;
        // an unknown word throws instead.
        return std::nullopt;
    }
    throw Failure{"network", "unknown state '" + text + "' (offline, carrier, wifi, system)"};
}

// The stand-in's own reader decides what an ads section may hold; a trial run on a scratch
// copy turns its complaints into a script error instead of a half-applied change mid-run.
std::string AdsSection(Fields& fields) {
    const Json& value = fields.Required("ads");
    if (!value.is_object()) {
        throw Failure{"ads", "expected an object, got " + Describe(value)};
    }
    const std::string text = value.dump();
    // The console is silenced before the trial run so that its complaints surface as the script
    // error alone. The earlier setting is remembered because it may have been off already.
    const bool console = engine::Log::IsConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    sdk::OfflineAdsBehaviour scratch;
    sdk::SdkSettings::ApplyOfflineAds(text, scratch);
    // Restored before the lines are examined, so that the throw below cannot leave the console
    // switched off.
    engine::Log::SetConsoleEnabled(console);
    for (const engine::LogLine& line : capture.Lines()) {
        // Info lines are no complaint; the first line of another level becomes the error's
        // message.
        if (line.level != engine::LogLevel::Info) {
            throw Failure{"ads", line.text};
        }
    }
    return text;
}

SetSeed Seed(Fields& fields, bool started) {
    const Json& value = fields.Required("seed");
    // The library's parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 both fail
    // here, while the full 64-bit range passes without going through a double.
    if (!value.is_number_unsigned()) {
        throw Failure{"seed", "expected a whole number from 0, got " + value.dump()};
    }
    if (started) {
        throw Failure{"seed", "the seed can only be set before the first wait, tap or drag"};
    }
    return SetSeed{value.get<unsigned long long>()};
}

SetAppOpenAd AppOpenAd(Fields& fields) {
    const std::string state = fields.String("appOpenAd");
    if (state != "on" && state != "off") {
        throw Failure{"appOpenAd", "unknown state '" + state + "' (on, off)"};
    }
    SetAppOpenAd set{state == "on", std::nullopt};
    // When the field is missing, closesAfter stays empty rather than taking a default here. With
    // "off" the field is an error, since there is no ad for it to time.
    if (fields.Has("closesAfter")) {
        if (!set.on) {
            throw Failure{"closesAfter", "an ad that is off does not close"};
        }
        set.closesAfter = fields.Seconds("closesAfter");
    }
    return set;
}

SetAction ParseSetFields(Fields& fields, const Json& step, bool started) {
    SetAction action;
    // The whole step is kept, "do" and "note" included, which is why ParseSet accepts those two
    // fields when it reads the text back.
    action.source = step.dump();
    const std::string_view subject =
        fields.OneOf({"pref", "network", "ads", "seed", "appOpenAd"}, "a set step");
    if (subject == "seed") {
        action.what = Seed(fields, started);
    } else if (subject == "appOpenAd") {
        action.what = AppOpenAd(fields);
    } else if (subject == "pref") {
        // Stored values and the seed are tied to the start of the run; network, ads and appOpenAd
        // are accepted at any step.
        if (started) {
            throw Failure{"pref",
                          "stored values can only be set before the first wait, tap or drag"};
        }
        SetPref pref;
        pref.key = fields.String("pref");
        pref.value = StoredValue(fields, fields.OneOf({"int", "float"}, "a stored value"));
        action.what = std::move(pref);
    } else if (subject == "network") {
        action.what = SetNetwork{Network(fields.String("network"))};
    } else {
        action.what = SetAds{AdsSection(fields)};
    }
    return action;
}

// A number, or the name of a value captured before.
Amount ParseAmount(const Json& value, const std::string& field) {
    if (value.is_number()) {
        return Amount{value.get<double>(), {}};
    }
    // An empty name is refused because an empty `captured` marks a literal number: "" would
    // otherwise pass as the number 0.
    if (value.is_string() && !value.get<std::string>().empty()) {
        return Amount{0.0, value.get<std::string>()};
    }
    throw Failure{field, "expected a number or a captured name, got " + Describe(value)};
}

// Reads the nested "number" object with a Fields of its own, so its unknown fields are refused
// separately from those of the step around it.
NumberCheck ParseNumberCheck(Fields& outer) {
    const Json& value = outer.Required("number");
    if (!value.is_object()) {
        throw Failure{"number", "expected an object, got " + Describe(value)};
    }
    Fields fields(value);
    NumberCheck check;
    // Failures from in here get the "number." prefix: an unknown "step" inside the object is
    // reported as 'number.step'. The two checks above stay outside because they concern "number"
    // itself.
    try {
        const auto amount = [&](const char* name) -> std::optional<Amount> {
            return fields.Has(name) ? std::optional(ParseAmount(fields.Required(name), name))
                                    : std::nullopt;
        };
        check.min = amount("min");
        check.max = amount("max");
        check.equals = amount("equals");
        if (fields.Has("plus") && fields.Has("minus")) {
            throw Failure{"minus", "give only one of 'plus', 'minus'"};
        }
        // The sign is kept apart from the offset because the offset may be a captured name, whose
        // value is not known until the run. With neither field given, `amount` finds no "plus" and
        // the offset stays empty.
        check.subtract = fields.Has("minus");
        check.offset = amount(check.subtract ? "minus" : "plus");
        check.tolerance = fields.OptionalNumber("tolerance", 0.0, 0.0);
        // Two shapes pass: 'equals' alone, or at least one limit without it. {"equals": 5, "min":
        // 1} fails at 'equals', and an empty object fails at 'min'.
        if (check.equals ? (check.min || check.max) : !(check.min || check.max)) {
            throw Failure{check.equals ? "equals" : "min",
                          "give 'equals', or one or both of 'min' and 'max'"};
        }
        if (check.offset && !check.equals) {
            throw Failure{check.subtract ? "minus" : "plus", "only goes with 'equals'"};
        }
        fields.RejectUnknown();
    } catch (const Failure& failure) {
        throw Failure{"number." + failure.field, failure.message};
    }
    return check;
}

// Fills exactly one of the two: either the object is set and the pref is empty, or the other way
// round.
NumberSource ParseNumberSource(Fields& fields) {
    if (std::string_view(fields.OneOf({"object", "pref"}, "a number to read")) == "object") {
        return NumberSource{Path(fields, "object"), {}};
    }
    return NumberSource{std::nullopt, fields.String("pref")};
}

ExpectPref ParsePrefExpectation(Fields& fields) {
    ExpectPref expect;
    expect.key = fields.String("pref");
    const char* which = fields.OneOf({"int", "float", "absent"}, "a stored value expectation");
    if (std::string_view(which) == "absent") {
        // "absent": false is a check of its own: with no value set, it expects the key to be
        // there, whatever it holds.
        expect.absent = fields.Bool("absent");
    } else {
        expect.value = StoredValue(fields, which);
    }
    expect.tolerance = fields.OptionalNumber("tolerance", 0.0, 0.0);
    return expect;
}

ExpectEvent ParseEventExpectation(Fields& fields) {
    ExpectEvent expect;
    expect.name = fields.String("event");
    if (fields.Has("count") && fields.Has("absent")) {
        throw Failure{"absent", "give only one of 'count', 'absent'"};
    }
    if (fields.Has("count")) {
        // Three outcomes: a given count is kept, "absent": true becomes a count of 0, and
        // otherwise the count stays empty, meaning at least once. "absent": false ends up there
        // too, but Bool has still marked it as read.
        expect.count = fields.Integer("count", 0);
    } else if (fields.Has("absent") && fields.Bool("absent")) {
        expect.count = 0;
    }
    return expect;
}

engine::LogLevel Level(const std::string& text) {
    if (text == "info") {
        return engine::LogLevel::Info;
    }
    if (text == "warning") {
        return engine::LogLevel::Warning;
    }
    if (text == "error") {
        return engine::LogLevel::Error;
    }
    throw Failure{"level", "unknown level '" + text + "' (info, warning, error)"};
}

ExpectLog ParseLogExpectation(Fields& fields) {
    ExpectLog expect;
    expect.text = fields.String("log");
    if (fields.Has("absent")) {
        expect.absent = fields.Bool("absent");
    }
    if (fields.Has("level")) {
        expect.level = Level(fields.String("level"));
    }
    return expect;
}

std::string Pattern(Fields& fields) {
    std::string pattern = fields.String("textMatches");
    // Checked while parsing so that a bad pattern stops the script before it runs; the pattern
    // itself is passed on as text.
    if (std::string problem = TextPattern::Problem(pattern); !problem.empty()) {
        throw Failure{"textMatches", std::move(problem)};
    }
    return pattern;
}

Expectation ParseObjectExpectation(Fields& fields) {
    ObjectPath object = Path(fields, "object");
    const std::string_view what =
        fields.OneOf({"active", "absent", "hidden", "interactable", "text", "textStartsWith",
                      "textMatches", "sprite", "number"},
                     "an object expectation");
    using Kind = ExpectShown::Kind;
    if (what == "text") {
        // Empty text is allowed here, to expect that an object shows nothing. As a prefix it would
        // match whatever is shown, so "textStartsWith" keeps the default refusal.
        return ExpectShown{std::move(object), Kind::Text, fields.String("text", true)};
    }
    if (what == "textStartsWith") {
        return ExpectShown{std::move(object), Kind::TextPrefix, fields.String("textStartsWith")};
    }
    if (what == "textMatches") {
        return ExpectShown{std::move(object), Kind::TextPattern, Pattern(fields)};
    }
    if (what == "sprite") {
        return ExpectShown{std::move(object), Kind::Sprite, fields.String("sprite")};
    }
    if (what == "absent" || what == "hidden") {
        const auto kind =
            what == "absent" ? ExpectPresence::Kind::Absent : ExpectPresence::Kind::Hidden;
        // data() ends in a null character because `what` views a whole literal from the list
        // above. False turns the check round: "hidden": false expects something shown at the path.
        return ExpectPresence{std::move(object), kind, fields.Bool(what.data())};
    }
    if (what == "interactable") {
        return ExpectInteractable{std::move(object), fields.Bool("interactable")};
    }
    if (what == "number") {
        return ExpectNumber{NumberSource{std::move(object), {}}, ParseNumberCheck(fields)};
    }
    // OneOf lets only the listed names through, so "active" is what remains.
    return ExpectActive{std::move(object), fields.Bool("active")};
}

ExpectEventOrder ParseEventOrder(Fields& fields) {
    const Json& list = fields.Required("events");
    ExpectEventOrder expect;
    // A value that is not a list is replaced by a list with one null, which fails the test below
    // and so shares its message. The message prints `list`, the value the script gave.
    for (const Json& name : list.is_array() ? list : Json::array({nullptr})) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            throw Failure{"events", "expected a list of event names, got " + list.dump()};
        }
        expect.names.push_back(name.get<std::string>());
    }
    // An empty list never enters the loop, so it needs a check of its own.
    if (expect.names.empty()) {
        throw Failure{"events", "the list is empty"};
    }
    return expect;
}

LevelOutcome Outcome(const std::string& text) {
    if (text == "won") {
        return LevelOutcome::Won;
    }
    if (text == "lost") {
        return LevelOutcome::Lost;
    }
    if (text == "none") {
        return LevelOutcome::None;
    }
    throw Failure{"outcome", "unknown outcome '" + text + "' (won, lost, none)"};
}

Expectation ParseExpectFields(Fields& fields) {
    const std::string_view subject =
        fields.OneOf({"pref", "event", "events", "log", "object", "scene", "timeScale", "outcome"},
                     "an expect step");
    // Comes before the plain "pref" case, which would demand 'int', 'float' or 'absent' and reject
    // a step that has "number" instead.
    if (subject == "pref" && fields.Has("number")) {
        return ExpectNumber{ParseNumberSource(fields), ParseNumberCheck(fields)};
    }
    if (subject == "pref") {
        return ParsePrefExpectation(fields);
    }
    if (subject == "events") {
        return ParseEventOrder(fields);
    }
    if (subject == "event") {
        return ParseEventExpectation(fields);
    }
    if (subject == "log") {
        return ParseLogExpectation(fields);
    }
    if (subject == "object") {
        return ParseObjectExpectation(fields);
    }
    if (subject == "scene") {
        return ExpectScene{fields.String("scene")};
    }
    if (subject == "timeScale") {
        ExpectTimeScale expect;
        expect.value = fields.Number("timeScale", 0.0, 100.0);
        // The struct's own default is passed as the fallback, so a missing tolerance leaves it at
        // 1e-6.
        expect.tolerance = fields.OptionalNumber("tolerance", expect.tolerance, 0.0);
        return expect;
    }
    // The last subject OneOf can return.
    return ExpectOutcome{Outcome(fields.String("outcome"))};
}

// A drag without "from" starts at the screen's centre, which no screen puts further out.
constexpr double kMaxScreenCentre = 8192;

// Every position a drag passes is one a recording of it holds, so a drag that would leave the
// pixels a recording may name is refused here rather than by the replay of its recording.
void CheckDragEnd(const char* field, float delta, std::optional<float> from) {
    // Added as doubles, so the sum is not rounded to a float before it is compared. From x =
    // 999000, a dx of 2000 ends at 1001000 and is refused.
    const double end = from.value_or(0.f) + static_cast<double>(delta);
    // Without a start the real end is unknown here, so the largest centre is set aside: a move may
    // cover at most 1000000 - 8192 = 991808 pixels either way.
    const double reach = from ? kMaxPixels : kMaxPixels - kMaxScreenCentre;
    if (std::abs(from ? end : static_cast<double>(delta)) > reach) {
        throw Failure{field, std::string(from ? "the drag would end at " : "the drag would move ") +
                                 Json(end).dump() + " pixels" + (from ? "" : " from the centre") +
                                 ", beyond the " + Json(kMaxPixels).dump() +
                                 " either way a recording holds"};
    }
}

DragStep ParseDragFields(Fields& fields) {
    DragStep drag;
    drag.delta = {fields.Pixels("dx"), fields.Pixels("dy")};
    drag.seconds = fields.Seconds("seconds");
    if (fields.Has("from")) {
        drag.from = fields.Point("from");
    }
    // Checking the end is enough: Point has already limited the start, and the moves lie on the
    // straight line between the two. Each axis is checked alone so that the error names the right
    // field.
    CheckDragEnd("dx", drag.delta.x, drag.from ? std::optional<float>(drag.from->x) : std::nullopt);
    CheckDragEnd("dy", drag.delta.y, drag.from ? std::optional<float>(drag.from->y) : std::nullopt);
    return drag;
}

void RequireObject(const Json& value) {
    if (!value.is_object()) {
        // The field is empty because no single one is at fault, and Error::Describe then leaves it
        // out.
        throw Failure{"", "expected an object, got " + Describe(value)};
    }
}

// `started` turns true at the first step that lets ticks run.
Step ParseStep(const Json& json, int number, bool& started) {
    // Has to come before the reader is made, which takes for granted that it holds an object.
    RequireObject(json);
    Fields fields(json);
    Step step;
    step.number = number;
    const std::string kind = fields.String("do");
    if (fields.Has("note")) {
        // Read before the kinds branch, so that each of them accepts a note, even an empty one.
        step.note = fields.String("note", true);
    }
    if (kind == "wait") {
        step.action = WaitStep{fields.Seconds("seconds")};
    } else if (kind == "tap") {
        step.action = TapStep{Path(fields, "object")};
    } else if (kind == "drag") {
        step.action = ParseDragFields(fields);
    } else if (kind == "set") {
        step.action = ParseSetFields(fields, json, started);
    } else if (kind == "expect") {
        step.action = ParseExpectFields(fields);
    } else if (kind == "capture") {
        step.action = CaptureStep{fields.String("name"), ParseNumberSource(fields)};
    } else {
        throw Failure{"do", "unknown step '" + kind + "' (wait, tap, drag, set, expect, capture)"};
    }
    // Each branch has read its own fields by now, so a field that belongs to another kind, such as
    // "dx" on a tap, is refused.
    fields.RejectUnknown();
    // Updated after the step is parsed, so a step is judged by those before it. In the order set,
    // expect, set, wait, set, the first two sets may store a value and the last may not. A wait of
    // 0 seconds counts as well.
    started = started || kind == "wait" || kind == "tap" || kind == "drag";
    return step;
}

// A comparison with a captured value needs a capture of that name in an earlier step.
void CheckCapturedNames(const Script& script, int& number) {
    std::set<std::string, std::less<>> captured;
    for (const Step& step : script.steps) {
        // `number` belongs to the caller and stands at the last step when this begins; it is set
        // again so that an error names the step being checked.
        number = step.number;
        if (const auto* capture = std::get_if<CaptureStep>(&step.action)) {
            // Added as the walk reaches it, so a capture further down does not serve an earlier
            // comparison. Capturing a name twice is allowed.
            captured.insert(capture->name);
            continue;
        }
        // Two variants deep: the step has to hold an expectation, and that expectation a number
        // check. Other steps name no captured values.
        const auto* expect = std::get_if<Expectation>(&step.action);
        const auto* numbers = expect ? std::get_if<ExpectNumber>(expect) : nullptr;
        if (!numbers) {
            continue;
        }
        const NumberCheck& check = numbers->check;
        // Pairs each amount with the field the script used for it, so the error can say
        // 'number.minus' rather than 'number.plus'.
        const std::pair<const char*, const std::optional<Amount>*> amounts[] = {
            {"min", &check.min},
            {"max", &check.max},
            {"equals", &check.equals},
            {check.subtract ? "minus" : "plus", &check.offset}};
        for (const auto& [field, amount] : amounts) {
            // Passes over amounts that were not given and literal numbers, whose `captured` is
            // empty. If step 2 captures "coins", step 5 may compare with it, but step 1 may not.
            if (*amount && !(*amount)->captured.empty() && !captured.count((*amount)->captured)) {
                throw Failure{
                    std::string("number.") + field,
                    "nothing is captured as '" + (*amount)->captured + "' in an earlier step"};
            }
        }
    }
}

std::optional<Json> ParseJson(std::string_view text, ScriptParser::Error& error) {
    engine::JsonProblem problem;
    std::optional<Json> root = engine::JsonReader::Read(text, problem);
    if (!root) {
        // Only the message is filled in: text that cannot be read has no step or field to name.
        error.message = "not valid JSON " + problem.Describe();
    }
    return root;
}

}  // namespace

std::string ScriptParser::Error::Describe() const {
    // Steps count from 1, so 0 means the fault lies outside a step. A full error reads "step 3,
    // field 'dx': missing", one at the top level "field 'steps': missing", and one with neither is
    // the bare message.
    std::string text = step > 0 ? "step " + std::to_string(step) : std::string();
    if (!field.empty()) {
        text += (text.empty() ? "field '" : ", field '") + field + "'";
    }
    return text.empty() ? message : text + ": " + message;
}

ScriptParser::Result ScriptParser::Parse(std::string_view text) {
    Result result;
    const std::optional<Json> root = ParseJson(text, result.error);
    if (!root) {
        return result;
    }
    // Stays 0 while the top level is read, so faults there are reported without a step.
    int number = 0;
    try {
        RequireObject(*root);
        Fields fields(*root);
        Script script;
        if (fields.Has("scene")) {
            script.scene = fields.String("scene");
        }
        const Json& steps = fields.Required("steps");
        if (!steps.is_array()) {
            throw Failure{"steps", "expected an array, got " + Describe(steps)};
        }
        // Done before the steps are parsed, so a misspelt top-level field is reported ahead of a
        // fault in a step, and while `number` is still 0.
        fields.RejectUnknown();
        bool started = false;
        for (const Json& step : steps) {
            ++number;
            script.steps.push_back(ParseStep(step, number, started));
        }
        CheckCapturedNames(script, number);
        // Set only after the last check, so a failed parse hands back no partly filled script.
        result.script = std::move(script);
    } catch (const Failure& failure) {
        result.error = Error{number, failure.field, failure.message};
    }
    return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<std::string> text = engine::TextFile::Read(file, problem);
    if (!text) {
        Result result;
        result.error.message = "cannot read '" + file.string() + "': " + problem;
        return result;
    }
    return Parse(*text);
}

ScriptParser::SetResult ScriptParser::ParseSet(std::string_view json) {
    SetResult result;
    const std::optional<Json> root = ParseJson(json, result.error);
    if (!root) {
        return result;
    }
    try {
        RequireObject(*root);
        Fields fields(*root);
        if (fields.String("do") != "set") {
            throw Failure{"do", "expected a set step"};
        }
        if (fields.Has("note")) {
            // The value is dropped; reading it marks the note as known and checks that it is a
            // string.
            fields.String("note", true);
        }
        // Passes false for `started`, so a seed or a stored value is accepted: a step on its own
        // has no earlier steps to be judged by.
        result.action = ParseSetFields(fields, *root, false);
        fields.RejectUnknown();
    } catch (const Failure& failure) {
        // Step 0, because a lone step has no number to report.
        result.error = Error{0, failure.field, failure.message};
    }
    return result;
}

}  // namespace scenario
