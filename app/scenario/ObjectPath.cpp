/*
 * Turns a slash-separated path into segments of a name and an optional 1-based index, and a
 * segment back into text. Parse cuts at each slash and lets ParseSegment check one piece at a
 * time, so the first bad piece ends the parse with its reason in `error`.
 */
#include "app/scenario/ObjectPath.h"

#include <charconv>

namespace scenario {

namespace {

// "Name" or "Name[n]" with n from 1.
std::optional<ObjectPath::Segment> ParseSegment(std::string_view text, std::string& error) {
    ObjectPath::Segment segment;
    std::string_view name = text;
    if (const auto open = text.find('['); open != std::string_view::npos) {
        // For "Price[3]" `open` is 5, so one character from position 6 is taken. For "Price[" the
        // length wraps round to a huge value, substr clamps it to what is left, and the empty
        // number is refused below.
        const std::string_view number = text.substr(open + 1, text.size() - open - 2);
        const char* end = number.data() + number.size();
        const auto parsed = std::from_chars(number.data(), end, segment.index);
        if (text.back() != ']' || number.empty() || parsed.ec != std::errc() || parsed.ptr != end ||
            segment.index < 1) {
            error = "'" + std::string(text) + "': an index is a whole number from 1 in brackets";
            return std::nullopt;
        }
        name = text.substr(0, open);
    }
    if (name.empty()) {
        error = "an empty name in the path";
        return std::nullopt;
    }
    if (name.find(']') != std::string_view::npos) {
        error = "'" + std::string(text) + "': a ']' without its '['";
        return std::nullopt;
    }
    segment.name = std::string(name);
    return segment;
}

}  // namespace

std::string ObjectPath::SegmentText(const Segment& segment) {
    return segment.index ? segment.name + "[" + std::to_string(segment.index) + "]" : segment.name;
}

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string& error) {
    ObjectPath path;
    path.text = std::string(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        // Without another slash the length is huge and takes the rest. A trailing slash, as in
        // "A/", leaves an empty last part, which ParseSegment refuses.
        const std::string_view part = text.substr(start, slash - start);
        std::optional<Segment> segment = ParseSegment(part, error);
        if (!segment) {
            return std::nullopt;
        }
        path.segments.push_back(std::move(*segment));
        if (slash == std::string_view::npos) {
            return path;
        }
        start = slash + 1;
    }
}

// The name is not parsed: a '/' or '[' in it stays part of the name.
ObjectPath ObjectPath::Named(std::string name) {
    ObjectPath path;
    path.text = name;
    path.segments.push_back({std::move(name), 0});
    return path;
}

}  // namespace scenario
