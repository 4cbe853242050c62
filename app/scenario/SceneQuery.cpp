/*
 * Finds scene objects by path, works out where a press would reach them and reads the text or
 * sprite they show. Resolve narrows a list of matches one path segment at a time; Locate builds on
 * it, then asks the UI's own raycast whether a press there would land on the object. Their
 * failures come back as a sentence in `problem`, ready for a script's report.
 */
#include "app/scenario/SceneQuery.h"

#include <algorithm>
#include <cstdio>

#include "content/overlay/AdOverlay.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "sdk/core/SdkServices.h"

namespace scenario {

namespace {

template <typename T>
const T* FirstShown(const engine::GameObject& object) {
    for (const T* component : object.GetComponentsInChildren<T>()) {
        if (component->Enabled()) {
            return component;
        }
    }
    return nullptr;
}

// The object counts as its own ancestor; the walk ends at the root, whose parent is null.
bool IsSelfOrUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        if (&node->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string Pixels(const glm::vec2& point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
    return text;
}

// Leaves out `node` itself. The walk goes on below matches as well as other objects, so nested
// objects of the same name are found too, a parent before its children.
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
            // Parents can be nested: with a Card inside a Card, "Card/Price" reaches the inner
            // Price from both. Counting it twice would shift what an index picks.
            if (std::find(found.begin(), found.end(), object) == found.end()) {
                found.push_back(object);
            }
        }
    }
    return found;
}

}  // namespace

engine::GameObject* SceneQuery::Find(const std::string& name) {
    return Resolve(ObjectPath::Named(name)).object;
}

// For "UpgradeFireRate/Price[2]" the first round gathers the objects named UpgradeFireRate; the
// second gathers the Prices below them and keeps the second one. The path needs at least one
// segment, as Parse and Named both give, or there is no match to take at the end.
SceneQuery::Found SceneQuery::Resolve(const ObjectPath& path) {
    std::vector<engine::GameObject*> matches;
    std::string reached;
    for (const ObjectPath::Segment& segment : path.Segments()) {
        matches = reached.empty() ? Everywhere(segment.name) : Under(matches, segment.name);
        const std::string where = reached.empty() ? "" : " under '" + reached + "'";
        if (matches.empty()) {
            return {nullptr, "no object named '" + segment.name + "'" + where};
        }
        if (segment.index > static_cast<int>(matches.size())) {
            return {nullptr, "no '" + ObjectPath::SegmentText(segment) + "'" + where +
                                 ": there are only " + std::to_string(matches.size())};
        }
        // The index narrows the list before the next segment searches below it; without one, all
        // matches stay in play.
        if (segment.index > 0) {
            matches = {matches[static_cast<std::size_t>(segment.index - 1)]};
        }
        reached += (reached.empty() ? "" : "/") + ObjectPath::SegmentText(segment);
    }
    // Prefers an active match, so an inactive namesake earlier in the order does not stand in for
    // it. With none active the first is returned, which lets Locate report it as hidden.
    const auto shown = std::find_if(matches.begin(), matches.end(), [](engine::GameObject* object) {
        return object->ActiveInHierarchy();
    });
    return {shown != matches.end() ? *shown : matches.front(), {}};
}

SceneQuery::TapPoint SceneQuery::Locate(const ObjectPath& path) {
    const Found found = Resolve(path);
    if (!found.object) {
        return {std::nullopt, found.problem};
    }
    const engine::GameObject* object = found.object;
    const std::string& name = path.Text();
    if (!object->ActiveInHierarchy()) {
        return {std::nullopt, "'" + name + "' is hidden (inactive)"};
    }
    // A full-screen ad takes every press but those on the overlay that draws it in a window.
    // Headless nothing draws it, and nothing can be tapped until it closes.
    if (sdk::SdkServices::Current().FullScreenAd() &&
        !object->GetComponentInParent<content::AdOverlay>()) {
        return {std::nullopt, "'" + name + "' is under the full-screen ad on screen"};
    }
    const engine::RectTransform* rect = engine::RectTransform::Of(*object);
    if (!rect) {
        return {std::nullopt, "'" + name + "' is no UI element (it has no rectangle)"};
    }
    const glm::vec2 centre = rect->ScreenRect().Center();
    const engine::Graphic* hit = engine::EventSystem::Current().Raycast(centre);
    if (!hit) {
        return {std::nullopt,
                "nothing at the centre of '" + name + "' " + Pixels(centre) + " takes a press"};
    }
    // A press that lands on a child, such as a button's label, counts as one on the button; a hit
    // on any other object means the press would go elsewhere.
    if (!IsSelfOrUnder(hit->GetGameObject(), *object)) {
        return {std::nullopt, "a press at the centre of '" + name + "' " + Pixels(centre) +
                                  " goes to '" + hit->GetGameObject().Name() + "'"};
    }
    return {centre, {}};
}

std::optional<std::string> SceneQuery::ShownText(const engine::GameObject& object) {
    const engine::Text* text = FirstShown<engine::Text>(object);
    return text ? std::optional(text->text) : std::nullopt;
}

// Nothing means no enabled Image was found; an enabled Image without a sprite gives "(none)"
// instead, which keeps the two cases apart.
std::optional<std::string> SceneQuery::ShownSprite(const engine::GameObject& object) {
    const engine::Image* image = FirstShown<engine::Image>(object);
    if (!image) {
        return std::nullopt;
    }
    return image->sprite ? image->sprite->Name() : std::string("(none)");
}

}  // namespace scenario
