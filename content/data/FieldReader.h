#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/JsonValue.h"
#include "content/data/NumberBounds.h"

namespace content {

// Reads the members of one JSON object into typed values, checking kinds and bounds. Every
// problem becomes one text naming the object and the field ("level03.json: entry 4 (Saw),
// field 'left': ..."), appended to a list the caller owns, so a file reports all its faults at
// once instead of stopping at the first. A member that is missing or wrong leaves the value
// untouched, which keeps the record's default.
class FieldReader {
public:
    enum class Need { Optional, Required };

    // No value of a data file is anywhere near this; beyond it, sums and products of values
    // start to overflow a float.
    static constexpr double kMaxMagnitude = 1e6;

    // `where` starts every message; `object` need not be an object (then every read misses).
    FieldReader(JsonValue object, std::string where, std::vector<std::string>& problems);

    // Each returns true when the member was present and valid and has been stored in `value`.
    // Within `bounds` and within kMaxMagnitude either way.
    bool Number(std::string_view key, float& value, NumberBounds bounds = {},
                Need need = Need::Optional);
    bool WholeNumber(std::string_view key, int& value, NumberBounds bounds = {},
                     Need need = Need::Optional);
    bool Flag(std::string_view key, bool& value, Need need = Need::Optional);
    // A non-empty string.
    bool Text(std::string_view key, std::string& value, Need need = Need::Optional);
    // [x, y, z], each within kMaxMagnitude.
    bool Point(std::string_view key, glm::vec3& value, Need need = Need::Optional);
    // "#RRGGBB" or "#RRGGBBAA", as 0..1 channels.
    bool Colour(std::string_view key, glm::vec4& value, Need need = Need::Optional);
    // A non-empty array of colours written as above.
    bool ColourList(std::string_view key, std::vector<glm::vec4>& values,
                    Need need = Need::Optional);
    // One of `names`, stored as the enumerator at the same position.
    template <class Enum>
    bool Choice(std::string_view key, std::span<const std::string_view> names, Enum& value,
                Need need = Need::Optional) {
        int index = 0;
        if (!ChoiceIndex(key, names, index, need)) {
            return false;
        }
        value = static_cast<Enum>(index);
        return true;
    }
    // The elements of an array member; nothing when it is missing or not an array.
    std::optional<std::vector<JsonValue>> Array(std::string_view key, Need need = Need::Optional);
    // A reader for an object member, whose messages name its fields as "key.field".
    std::optional<FieldReader> Object(std::string_view key, Need need = Need::Optional);

    // Counts a member as known without reading it (a tag the caller has already looked at).
    void Accept(std::string_view key);
    // One problem per member that no read above asked for, naming the fields that are known.
    void ReportUnknownFields();
    // A problem found by the caller's own checks.
    void Report(std::string_view key, std::string_view problem);

    const std::string& Where() const { return where; }

    // Shortest text of a number, for messages: 2, 2.5, -0.75.
    static std::string Format(double number);

    // Logs each problem as an error line after `prefix`, up to kReportedProblems of them and
    // then one line counting the rest: a damaged file can hold a million faults.
    static void LogProblems(std::string_view prefix, const std::vector<std::string>& problems);
    static constexpr std::size_t kReportedProblems = 20;

private:
    FieldReader(JsonValue object, std::string where, std::string keyPrefix,
                std::vector<std::string>& problems);

    bool ChoiceIndex(std::string_view key, std::span<const std::string_view> names, int& index,
                     Need need);
    // Marks `key` as read. The member when present; nothing when it is missing, which is a
    // problem only when it is required.
    std::optional<JsonValue> Take(std::string_view key, Need need);
    void ReportKind(std::string_view key, std::string_view expected, const JsonValue& found);
    void ReportNotColour(std::string_view key, const JsonValue& found);
    bool CheckBounds(std::string_view key, double number, const NumberBounds& bounds);
    bool CheckMagnitude(std::string_view key, double number);

    JsonValue object;
    std::string where;
    std::string keyPrefix;
    std::vector<std::string>* problems;
    std::vector<std::string> knownKeys;
};

}  // namespace content
