#include "app/scenario/ObjectPath.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace scenario {

namespace {

// "Name" or "Name[n]" with n from 1.
std::optional<ObjectPath::Segment> ParseSegment(std::string_view text, std::string& error) {
    ObjectPath::Segment segment;
    std::string_view name = text;
    if (const auto open = text.find('['); open != std::string_view::npos) {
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

void CollectUnder(engine::Transform& node, const std::string& name,
                  std::vector<engine::GameObject*>& found) {
    for (engine::Transform* child : node.Children()) {
        if (child->GetGameObject().IsAlive() && child->GetGameObject().Name() == name) {
            found.push_back(&child->GetGameObject());
        }
        CollectUnder(*child, name, found);
    }
}

// The matches of the first segment: every live object of that name, in the world's order.
std::vector<engine::GameObject*> Everywhere(const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (const auto& object : engine::World::Current().Objects()) {
        if (object->IsAlive() && object->Name() == name) {
            found.push_back(object.get());
        }
    }
    return found;
}

// The matches of a later segment: objects of that name at any depth under an earlier match,
// each once, depth first in sibling order.
std::vector<engine::GameObject*> Under(const std::vector<engine::GameObject*>& parents,
                                       const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* parent : parents) {
        std::vector<engine::GameObject*> below;
        CollectUnder(parent->GetTransform(), name, below);
        for (engine::GameObject* object : below) {
            if (std::find(found.begin(), found.end(), object) == found.end()) {
                found.push_back(object);
            }
        }
    }
    return found;
}

std::string SegmentText(const ObjectPath::Segment& segment) {
    return segment.index ? segment.name + "[" + std::to_string(segment.index) + "]" : segment.name;
}

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string& error) {
    ObjectPath path;
    path.text = std::string(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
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

ObjectPath ObjectPath::Named(std::string name) {
    ObjectPath path;
    path.text = name;
    path.segments.push_back({std::move(name), 0});
    return path;
}

ObjectPath::Found ObjectPath::Find() const {
    std::vector<engine::GameObject*> matches;
    std::string reached;
    for (const Segment& segment : segments) {
        matches = reached.empty() ? Everywhere(segment.name) : Under(matches, segment.name);
        const std::string where = reached.empty() ? "" : " under '" + reached + "'";
        if (matches.empty()) {
            return {nullptr, "no object named '" + segment.name + "'" + where};
        }
        if (segment.index > static_cast<int>(matches.size())) {
            return {nullptr, "no '" + SegmentText(segment) + "'" + where + ": there are only " +
                                 std::to_string(matches.size())};
        }
        if (segment.index > 0) {
            matches = {matches[static_cast<std::size_t>(segment.index - 1)]};
        }
        reached += (reached.empty() ? "" : "/") + SegmentText(segment);
    }
    const auto shown = std::find_if(matches.begin(), matches.end(), [](engine::GameObject* object) {
        return object->ActiveInHierarchy();
    });
    return {shown != matches.end() ? *shown : matches.front(), {}};
}

}  // namespace scenario
