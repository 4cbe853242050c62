/*
 * Reads typed fields out of one JSON object and collects readable complaints in a list owned by
 * the caller. The typed readers share one path: Take records the key as known and fetches the
 * member, its kind and limits are checked, and the caller's variable is written after the checks
 * have passed, so a failed read leaves the default in place. They return true when a value was
 * written. ReportUnknownFields compares the object's keys with those asked for, so it belongs
 * after the last read; LogProblems then prints the list.
 */
#include "content/data/FieldReader.h"

#include "engine/compat/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"

namespace content {
namespace {

// Needs at least two characters in digits, which ParseColour's length check provides. Comparing
// the end pointer refuses a pair such as 1G, where parsing stops after the first digit.
std::optional<int> HexByte(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    if (error != std::errc() || end != digits.data() + 2) {
        return std::nullopt;
    }
    return value;
}

// The length is checked first, so front() has a character to look at and the pairs are complete.
// "#FF8000" has pairs at offsets 1, 3 and 5: red 1, green 128/255 or about 0.5, blue 0; alpha
// keeps the 1 it started with.
std::optional<glm::vec4> ParseColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        return std::nullopt;
    }
    glm::vec4 colour(1.f);
    for (std::size_t channel = 0; 1 + channel * 2 < text.size(); ++channel) {
        const std::optional<int> byte = HexByte(text.substr(1 + channel * 2, 2));
        if (!byte) {
            return std::nullopt;
        }
        colour[static_cast<int>(channel)] = static_cast<float>(*byte) / 255.f;
    }
    return colour;
}

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

}  // namespace

FieldReader::FieldReader(JsonValue object, std::string where, std::vector<std::string>& problems)
    : FieldReader(std::move(object), std::move(where), std::string(), problems) {}

// Keeps a pointer to the problem list, so that list must outlive the reader and the nested readers
// made from it.
FieldReader::FieldReader(JsonValue object, std::string where, std::string keyPrefix,
                         std::vector<std::string>& problems)
    : object(std::move(object)),
      where(std::move(where)),
      keyPrefix(std::move(keyPrefix)),
      problems(&problems) {}

std::string FieldReader::Format(double number) {
    char buffer[32];
    // Values that went through a float print as the float they are (1.3, not 1.2999999523).
    const float single = static_cast<float>(number);
    // A number that survives the trip through float unchanged is printed as a float; 0.1 read as a
    // double does not survive it and is printed as a double.
    const auto result = static_cast<double>(single) == number
                            ? engine::ToChars(buffer, buffer + sizeof buffer, single)
                            : engine::ToChars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// Logs up to kReportedProblems lines, then one line with the number left over, so a badly broken
// file does not flood the log.
void FieldReader::LogProblems(std::string_view prefix, const std::vector<std::string>& problems) {
    const std::size_t shown = std::min(problems.size(), kReportedProblems);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Log::Error(std::string(prefix) + problems[i]);
    }
    if (problems.size() > shown) {
        engine::Log::Error(std::string(prefix) + std::to_string(problems.size() - shown) +
                           " more problems in the same file");
    }
}

// Builds lines such as: catalog: gloves[2], field 'material.colour': missing. The part before the
// comma is where, and "material." is the prefix of a nested reader.
void FieldReader::Report(std::string_view key, std::string_view problem) {
    problems->push_back(where + ", field '" + keyPrefix + std::string(key) +
                        "': " + std::string(problem));
}

void FieldReader::ReportKind(std::string_view key, std::string_view expected,
                             const JsonValue& found) {
    Report(key, "expected " + std::string(expected) + ", found " + found.KindName());
}

// Quotes a string as written, so a typo can be seen; for other values the kind is named.
void FieldReader::ReportNotColour(std::string_view key, const JsonValue& found) {
    Report(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " +
                    (found.IsString() ? "\"" + found.AsString() + "\"" : found.KindName()));
}

std::optional<JsonValue> FieldReader::Take(std::string_view key, Need need) {
    // Recorded before the lookup, so an absent optional field still appears among the known names.
    Accept(key);
    if (!object.Has(key)) {
        if (need == Need::Required) {
            Report(key, "missing");
        }
        return std::nullopt;
    }
    return object.Member(key);
}

void FieldReader::Accept(std::string_view key) {
    if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
        knownKeys.emplace_back(key);
    }
}

void FieldReader::ReportUnknownFields() {
    for (const std::string& key : object.Keys()) {
        if (std::find(knownKeys.begin(), knownKeys.end(), key) == knownKeys.end()) {
            Report(key, "unknown field (known here: " + Join(knownKeys) + ")");
        }
    }
}

bool FieldReader::CheckBounds(std::string_view key, double number, const NumberBounds& bounds) {
    // aboveMin makes the lower limit exclusive; the upper one is inclusive. With a minimum of 0,
    // aboveMin set and no upper limit, 0 itself fails with "must be above 0, is 0".
    const bool belowMin = bounds.aboveMin ? number <= bounds.min : number < bounds.min;
    if (!belowMin && number <= bounds.max) {
        return true;
    }
    std::string rule;
    if (std::isinf(bounds.max)) {
        rule = (bounds.aboveMin ? "must be above " : "must be at least ") + Format(bounds.min);
    } else if (std::isinf(bounds.min)) {
        rule = "must be at most " + Format(bounds.max);
    } else {
        rule = "must be from " + Format(bounds.min) + " to " + Format(bounds.max);
    }
    Report(key, rule + ", is " + Format(number));
    return false;
}

bool FieldReader::CheckMagnitude(std::string_view key, double number) {
    if (std::abs(number) <= kMaxMagnitude) {
        return true;
    }
    Report(key,
           "too large: " + Format(number) + " (at most " + Format(kMaxMagnitude) + " either way)");
    return false;
}

bool FieldReader::Number(std::string_view key, float& value, NumberBounds bounds, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    if (!member->IsNumber()) {
        ReportKind(key, "a number", *member);
        return false;
    }
    const double number = member->AsNumber();
    // Checked ahead of the bounds so that an oversized number gives one complaint, about its size,
    // and ahead of the narrowing to float.
    if (!CheckMagnitude(key, number)) {
        return false;
    }
    if (!CheckBounds(key, number, bounds)) {
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

bool FieldReader::WholeNumber(std::string_view key, int& value, NumberBounds bounds, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    if (!member->IsWholeNumber()) {
        ReportKind(key, "a whole number", *member);
        return false;
    }
    const long long number = member->AsWholeNumber();
    // The narrowing to int below relies on kMaxMagnitude lying within int's range.
    if (!CheckMagnitude(key, static_cast<double>(number))) {
        return false;
    }
    if (!CheckBounds(key, static_cast<double>(number), bounds)) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool FieldReader::Flag(std::string_view key, bool& value, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    if (!member->IsBool()) {
        ReportKind(key, "true or false", *member);
        return false;
    }
    value = member->AsBool();
    return true;
}

bool FieldReader::Text(std::string_view key, std::string& value, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    if (!member->IsString()) {
        ReportKind(key, "a string", *member);
        return false;
    }
    std::string text = member->AsString();
    // An empty string counts as a fault, so a text that was read has at least one character.
    if (text.empty()) {
        Report(key, "must not be empty");
        return false;
    }
    value = std::move(text);
    return true;
}

bool FieldReader::Point(std::string_view key, glm::vec3& value, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    const std::vector<JsonValue> elements = member->Elements();
    // all_of is true for an empty list, so [] is reported as 0 elements, without the ending about
    // numbers. [1, "a", 3] gives "3 elements that are not all numbers".
    const bool allNumbers =
        std::all_of(elements.begin(), elements.end(),
                    [](const JsonValue& element) { return element.IsNumber(); });
    if (!member->IsArray() || elements.size() != 3 || !allNumbers) {
        Report(key, "expected [x, y, z] (three numbers), found " +
                        (member->IsArray() ? std::to_string(elements.size()) + " elements"
                                           : member->KindName()) +
                        (allNumbers ? "" : " that are not all numbers"));
        return false;
    }
    // Filled aside, so a third coordinate that is too large does not leave the caller's point half
    // changed.
    glm::vec3 point;
    for (int axis = 0; axis < 3; ++axis) {
        const double number = elements[static_cast<std::size_t>(axis)].AsNumber();
        if (!CheckMagnitude(key, number)) {
            return false;
        }
        point[axis] = static_cast<float>(number);
    }
    value = point;
    return true;
}

bool FieldReader::Colour(std::string_view key, glm::vec4& value, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    const std::optional<glm::vec4> colour = ParseColour(member->AsString());
    if (!colour) {
        ReportNotColour(key, *member);
        return false;
    }
    value = *colour;
    return true;
}

bool FieldReader::ColourList(std::string_view key, std::vector<glm::vec4>& values, Need need) {
    const std::optional<std::vector<JsonValue>> elements = Array(key, need);
    if (!elements) {
        return false;
    }
    if (elements->empty()) {
        Report(key, "must hold at least one colour");
        return false;
    }
    std::vector<glm::vec4> colours;
    for (std::size_t index = 0; index < elements->size(); ++index) {
        const JsonValue& element = (*elements)[index];
        const std::optional<glm::vec4> colour = ParseColour(element.AsString());
        if (!colour) {
            // The loop goes on after a bad entry so that one pass reports them all, under keys
            // such as bulletColours[1].
            ReportNotColour(std::string(key) + "[" + std::to_string(index) + "]", element);
            continue;
        }
        colours.push_back(*colour);
    }
    // All or nothing: with one bad colour among three, two were collected and the caller's list
    // stays as it was, rather than taking colours that have shifted position.
    if (colours.size() != elements->size()) {
        return false;
    }
    values = std::move(colours);
    return true;
}

// Gives the position of the text in names, so the order of that list matters to the caller. The
// match is exact, including case.
bool FieldReader::ChoiceIndex(std::string_view key, std::span<const std::string_view> names,
                              int& index, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return false;
    }
    std::vector<std::string> allowed(names.begin(), names.end());
    if (!member->IsString()) {
        ReportKind(key, "one of " + Join(allowed), *member);
        return false;
    }
    const std::string text = member->AsString();
    const auto found = std::find(names.begin(), names.end(), text);
    if (found == names.end()) {
        Report(key, "\"" + text + "\" is not one of " + Join(allowed));
        return false;
    }
    index = static_cast<int>(found - names.begin());
    return true;
}

// Checks the array alone; the kinds of its elements are left to the caller, as in ColourList.
std::optional<std::vector<JsonValue>> FieldReader::Array(std::string_view key, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return std::nullopt;
    }
    if (!member->IsArray()) {
        ReportKind(key, "an array", *member);
        return std::nullopt;
    }
    return member->Elements();
}

std::optional<FieldReader> FieldReader::Object(std::string_view key, Need need) {
    const std::optional<JsonValue> member = Take(key, need);
    if (!member) {
        return std::nullopt;
    }
    if (!member->IsObject()) {
        ReportKind(key, "an object", *member);
        return std::nullopt;
    }
    // The nested reader adds to the same problem list and keeps the same where; the prefix grows,
    // so colour inside material is reported as material.colour. Its known keys start empty, so
    // ReportUnknownFields has to be called on it separately.
    return FieldReader(*member, where, keyPrefix + std::string(key) + ".", *problems);
}

}  // namespace content
