#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// How a script names an object: "Price" (any object of that name), "UpgradeFireRate/Price"
// (a Price somewhere under UpgradeFireRate), "Price[3]" (the third of them, counted in scene
// order), or a mix. The four upgrade cards all hold a Price; a path tells them apart.
class ObjectPath {
public:
    struct Segment {
        std::string name;
        // 1-based; 0 when the segment takes every match.
        int index = 0;
    };

    // Empty, with `error` set, when the text is no path: an empty segment, a bad index.
    static std::optional<ObjectPath> Parse(std::string_view text, std::string& error);
    // A single name, as the bot and the game's own name list give them.
    static ObjectPath Named(std::string name);

    const std::string& Text() const { return text; }

    const std::vector<Segment>& Segments() const { return segments; }
    // "Name" or "Name[n]", as written.
    static std::string SegmentText(const Segment& segment);

private:
    std::string text;
    std::vector<Segment> segments;
};

}  // namespace scenario
