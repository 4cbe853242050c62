/*
 * Checks a script's expectations against the running world and puts into words what does not hold.
 * The first Check passes an expectation to the overload for its type, which reads the state of
 * that moment, such as stored values, analytics records, log lines or scene objects, and returns
 * nullopt when it holds, else the failure message. Number checks take two more steps: Read fetches
 * the number seen, from the store or from a text on screen, and Value resolves the limits, which
 * may be literals or earlier captures. The checks change none of the state they read.
 */
#include "app/scenario/Expectations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "app/scenario/SceneQuery.h"
#include "app/scenario/TextPattern.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

namespace scenario {

namespace {

using engine::PreferenceStore;

// Nine significant digits are enough to tell any two floats apart, and %g drops trailing zeros:
// 0.1f prints as 0.100000001, 2.0 as 2.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string Describe(const PreferenceStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return "int " + std::to_string(*number);
    }
    // What is not an int must be a float here: std::get throws on another type, so a new type of
    // stored value needs its own branch above.
    return "float " + Number(std::get<float>(value));
}

bool Matches(const PreferenceStore::Value& stored, const PreferenceStore::Value& wanted,
             double tolerance) {
    // The type is part of the expectation: a stored int 5 does not match a wanted float 5, however
    // wide the tolerance.
    if (stored.index() != wanted.index()) {
        return false;
    }
    const auto asDouble = [](const PreferenceStore::Value& value) {
        return std::visit([](auto number) { return static_cast<double>(number); }, value);
    };
    // Doubles hold every 32-bit int and every float exactly, so a tolerance of 0 asks for
    // equality.
    return std::abs(asDouble(stored) - asDouble(wanted)) <= tolerance;
}

// Names stay in the order of the records, duplicates included, which the count and order checks
// rely on. A world without the services module gives an empty list, not an error.
std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    if (auto* services = engine::World::Current().FindModule<sdk::SdkServices>()) {
        for (const auto& record : services->OfflineAnalyticsSink().Records()) {
            names.push_back(record.name);
        }
    }
    return names;
}

int EventCount(const std::string& name) {
    const std::vector<std::string> names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// The first number in a text, "-12.5" in "x -12.5 y"; a K, M or B right after it multiplies
// it, as the game shortens large amounts.
std::optional<double> FirstNumber(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A sign counts when a digit follows it directly: "-5" reads as -5, "- 5" as 5. The length
        // test keeps the look ahead inside the text.
        const bool sign = (text[at] == '-' || text[at] == '+') && at + 1 < text.size() &&
                          std::isdigit(static_cast<unsigned char>(text[at + 1]));
        if (!sign && !std::isdigit(static_cast<unsigned char>(text[at]))) {
            continue;
        }
        char* end = nullptr;
        double value = std::strtod(text.c_str() + at, &end);
        // For "x1.25K", strtod starts at the 1 and stops at the K, so 1.25 becomes 1250. When the
        // number ends the text, `end` points at the closing zero character, which falls to the
        // default.
        switch (*end) {
            case 'K':
                value *= 1e3;
                break;
            case 'M':
                value *= 1e6;
                break;
            case 'B':
                value *= 1e9;
                break;
            default:
                break;
        }
        return value;
    }
    return std::nullopt;
}

bool Shows(const ExpectShown& expect, const std::string& shown) {
    switch (expect.kind) {
        case ExpectShown::Kind::TextPrefix:
            // rfind with position 0 tries the very start and nothing further on, which makes it a
            // "starts with" test.
            return shown.rfind(expect.value, 0) == 0;
        case ExpectShown::Kind::TextPattern:
            return TextPattern::Matches(shown, expect.value);
        default:
            return shown == expect.value;
    }
}

// Goes together with Shows: a kind that compares in a new way there needs its words here, or the
// message says plain "expected".
const char* ShownWanted(ExpectShown::Kind kind) {
    switch (kind) {
        case ExpectShown::Kind::TextPrefix:
            return "expected it to start with";
        case ExpectShown::Kind::TextPattern:
            return "expected it to match";
        default:
            return "expected";
    }
}

}  // namespace

std::optional<std::string> Expectations::Check(const Expectation& expectation) const {
    // An alternative needs its own Check overload. Without one it could convert back to an
    // Expectation, and this method would call itself without end.
    return std::visit([this](const auto& expect) { return Check(expect); }, expectation);
}

std::optional<std::string> Expectations::Check(const ExpectPref& expect) const {
    const PreferenceStore::Values& values = engine::World::Current().Prefs().Entries();
    const auto found = values.find(expect.key);
    const std::string name = "stored '" + expect.key + "'";
    if (found == values.end()) {
        if (expect.absent) {
            return std::nullopt;
        }
        return name + " is absent" +
               (expect.value ? ", expected " + Describe(*expect.value) : std::string());
    }
    // Without a wanted value the check is about presence alone: a stored key passes unless it was
    // expected absent.
    if (!expect.value) {
        return expect.absent
                   ? std::optional(name + " is " + Describe(found->second) + ", expected it absent")
                   : std::nullopt;
    }
    if (Matches(found->second, *expect.value, expect.tolerance)) {
        return std::nullopt;
    }
    std::string within = expect.tolerance > 0 ? " within " + Number(expect.tolerance) : "";
    return name + " is " + Describe(found->second) + ", expected " + Describe(*expect.value) +
           within;
}

std::optional<std::string> Expectations::Check(const ExpectEvent& expect) const {
    const int count = EventCount(expect.name);
    // Without a count one record is enough; a count is exact, so 0 asks that the event was not
    // logged at all.
    if (expect.count ? count == *expect.count : count > 0) {
        return std::nullopt;
    }
    const std::string wanted = expect.count ? std::to_string(*expect.count) : "at least 1";
    return "analytics event '" + expect.name + "' logged " + std::to_string(count) +
           " times, expected " + wanted;
}

std::optional<std::string> Expectations::Check(const ExpectLog& expect) const {
    // Passes when the two differ: the line is there and wanted, or missing and expected absent.
    if (log.Contains(expect.text, expect.level) != expect.absent) {
        return std::nullopt;
    }
    const std::string level =
        expect.level ? std::string(LogRecorder::LevelName(*expect.level)) + " " : "";
    return expect.absent ? "a " + level + "log line contains '" + expect.text + "'"
                         : "no " + level + "log line contains '" + expect.text + "'";
}

std::optional<std::string> Expectations::Check(const ExpectActive& expect) const {
    const SceneQuery::Found found = SceneQuery::Resolve(expect.object);
    // A missing object fails even when it is expected inactive; ExpectPresence is the check that
    // accepts a missing object as hidden.
    if (!found.object) {
        return found.problem;
    }
    if (found.object->ActiveInHierarchy() == expect.active) {
        return std::nullopt;
    }
    return "'" + expect.object.Text() + "' is " + (expect.active ? "inactive" : "active") +
           ", expected it " + (expect.active ? "active" : "inactive");
}

std::optional<std::string> Expectations::Check(const ExpectShown& expect) const {
    const SceneQuery::Found found = SceneQuery::Resolve(expect.object);
    if (!found.object) {
        return found.problem;
    }
    const std::string& name = expect.object.Text();
    const bool text = expect.kind != ExpectShown::Kind::Sprite;
    const std::optional<std::string> shown =
        text ? SceneQuery::ShownText(*found.object) : SceneQuery::ShownSprite(*found.object);
    const std::string what = text ? "text" : "picture";
    // Showing no text at all is a failure of its own, apart from an empty text, which goes on to
    // be compared.
    if (!shown) {
        return "'" + name + "' shows no " + what;
    }
    if (Shows(expect, *shown)) {
        return std::nullopt;
    }
    return "'" + name + "' shows " + (text ? "" : "the picture ") + "'" + *shown + "', " +
           ShownWanted(expect.kind) + " '" + expect.value + "'";
}

std::optional<std::string> Expectations::Check(const ExpectEventOrder& expect) const {
    const std::vector<std::string> logged = EventNames();
    auto from = logged.begin();
    for (const std::string& name : expect.names) {
        // The search goes on from just after the previous match, so other events may lie between,
        // and a name listed twice needs two records. With a, b, a logged, the order a, a passes,
        // while b, a, b fails at its second b.
        from = std::find(from, logged.end(), name);
        if (from == logged.end()) {
            // Searches again from the beginning, to tell an event that is missing from one that
            // came too early.
            const bool never = std::find(logged.begin(), logged.end(), name) == logged.end();
            return "analytics event '" + name + "' " +
                   (never ? "was never logged" : "was not logged after the ones before it") + " (" +
                   std::to_string(logged.size()) + " events so far)";
        }
        ++from;
    }
    return std::nullopt;
}

std::optional<std::string> Expectations::Check(const ExpectPresence& expect) const {
    const SceneQuery::Found found = SceneQuery::Resolve(expect.object);
    const std::string name = "'" + expect.object.Text() + "'";
    if (expect.kind == ExpectPresence::Kind::Absent) {
        // Reads as "is missing" equals `holds`, so one comparison serves both directions: with
        // `holds` false the object has to exist.
        if (!found.object == expect.holds) {
            return std::nullopt;
        }
        return expect.holds ? name + " exists, expected no such object" : found.problem;
    }
    // Hidden covers a missing object as well as an inactive one, and an object counts as inactive
    // when a parent is.
    const bool hidden = !found.object || !found.object->ActiveInHierarchy();
    if (hidden == expect.holds) {
        return std::nullopt;
    }
    return expect.holds ? name + " is shown, expected it hidden or absent"
                        : (found.object ? name + " is hidden (inactive)" : found.problem);
}

std::optional<std::string> Expectations::Check(const ExpectInteractable& expect) const {
    const SceneQuery::Found found = SceneQuery::Resolve(expect.object);
    if (!found.object) {
        return found.problem;
    }
    const std::string name = "'" + expect.object.Text() + "'";
    const auto* button = found.object->GetComponent<engine::Button>();
    if (!button) {
        return name + " is no button";
    }
    if (button->IsInteractable() == expect.interactable) {
        return std::nullopt;
    }
    return name + (expect.interactable ? " is not interactable" : " is interactable") +
           ", expected it " + (expect.interactable ? "interactable" : "not interactable");
}

// Gives the amount as a number, or a message in its place when the capture it names is not there,
// so that a failed capture is not taken for 0.
std::variant<double, std::string> Expectations::Value(const Amount& amount) const {
    if (amount.captured.empty()) {
        return amount.value;
    }
    const auto found = captures.find(amount.captured);
    if (found == captures.end()) {
        return "nothing was captured as '" + amount.captured + "' (its capture failed)";
    }
    return found->second;
}

std::optional<std::string> Expectations::Check(const ExpectNumber& expect) const {
    const auto read = Read(expect.source);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        return *problem;
    }
    const double value = std::get<double>(read);
    const NumberCheck& check = expect.check;
    // Every amount the check names, resolved; the first that cannot be is the failure.
    std::optional<double> bounds[4];
    // The index ties the two arrays together: 0 is min, 1 max, 2 equals, 3 offset. The code below
    // reads `bounds` by these numbers, so the order must not change.
    const std::optional<Amount>* amounts[] = {&check.min, &check.max, &check.equals, &check.offset};
    for (int i = 0; i < 4; ++i) {
        if (*amounts[i]) {
            const auto resolved = Value(**amounts[i]);
            if (const auto* problem = std::get_if<std::string>(&resolved)) {
                return *problem;
            }
            bounds[i] = std::get<double>(resolved);
        }
    }
    const std::string seen = SourceName(expect.source) + " is " + Number(value);
    // An equals goes before min and max, which are then not compared. With equals 100, offset 30
    // and `subtract`, 70 is wanted, and a tolerance of 1 accepts 69 to 71.
    if (bounds[2]) {
        const double offset = bounds[3].value_or(0.0) * (check.subtract ? -1.0 : 1.0);
        const double wanted = *bounds[2] + offset;
        if (std::abs(value - wanted) <= check.tolerance) {
            return std::nullopt;
        }
        return seen + ", expected " + Number(wanted) +
               (check.tolerance > 0 ? " within " + Number(check.tolerance) : std::string());
    }
    // The tolerance widens the range at both ends: min 10, max 20 and tolerance 0.5 accept 9.5 to
    // 20.5. A bound that is not given does not limit.
    if ((!bounds[0] || value >= *bounds[0] - check.tolerance) &&
        (!bounds[1] || value <= *bounds[1] + check.tolerance)) {
        return std::nullopt;
    }
    // Reaching this point means at least one bound was given and missed, so the last branch can
    // read the max without a test.
    return seen + ", expected " +
           (bounds[0] && bounds[1] ? Number(*bounds[0]) + " to " + Number(*bounds[1])
            : bounds[0]            ? "at least " + Number(*bounds[0])
                                   : "at most " + Number(*bounds[1]));
}

std::variant<double, std::string> Expectations::Read(const NumberSource& source) {
    // Without an object the source is a stored value, and an int or a float is read alike; unlike
    // in ExpectPref, the type does not matter.
    if (!source.object) {
        const PreferenceStore::Values& values = engine::World::Current().Prefs().Entries();
        const auto found = values.find(source.pref);
        if (found == values.end()) {
            return "stored '" + source.pref + "' is absent";
        }
        return std::visit([](auto number) { return static_cast<double>(number); }, found->second);
    }
    const SceneQuery::Found found = SceneQuery::Resolve(*source.object);
    if (!found.object) {
        return found.problem;
    }
    const std::string name = "'" + source.object->Text() + "'";
    const std::optional<std::string> text = SceneQuery::ShownText(*found.object);
    if (!text) {
        return name + " shows no text";
    }
    // The number is as rough as the text: an amount shown as 1.2K reads as 1200 whatever lies
    // behind it, so comparing it with an exact amount needs a tolerance.
    if (const std::optional<double> number = FirstNumber(*text)) {
        return *number;
    }
    return name + " shows '" + *text + "', which holds no number";
}

std::string Expectations::SourceName(const NumberSource& source) {
    return source.object ? "the number on '" + source.object->Text() + "'"
                         : "stored '" + source.pref + "'";
}

std::optional<std::string> Expectations::Check(const ExpectScene& expect) const {
    const engine::Scene* scene = engine::World::Current().Scenes().GetActiveScene();
    // Without an active scene the check fails in words instead of reading through a null pointer.
    const std::string name = scene ? scene->Name() : "(none)";
    if (name == expect.name) {
        return std::nullopt;
    }
    return "the scene is '" + name + "', expected '" + expect.name + "'";
}

std::optional<std::string> Expectations::Check(const ExpectTimeScale& expect) const {
    // Wanting 1 with a tolerance of 0.1 accepts a scale of 0.95; the tolerance is not named in the
    // message.
    if (std::abs(engine::Time::timeScale - expect.value) <= expect.tolerance) {
        return std::nullopt;
    }
    return "the time scale is " + Number(engine::Time::timeScale) + ", expected " +
           Number(expect.value);
}

std::optional<std::string> Expectations::Check(const ExpectOutcome& expect) const {
    // Takes what the listener holds at this moment and does not wait for a level to end, so the
    // script has to check after the end it means.
    const LevelOutcome outcome = levels.LastOutcome();
    if (outcome == expect.outcome) {
        return std::nullopt;
    }
    return "the last level's outcome is " + std::string(LevelListener::OutcomeName(outcome)) +
           ", expected " + std::string(LevelListener::OutcomeName(expect.outcome));
}

}  // namespace scenario
