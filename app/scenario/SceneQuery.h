#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "app/scenario/ObjectPath.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace scenario {

// Looks objects up the way a script names them: by their name in the scene, or by a path.
class SceneQuery {
public:
    // The first live object of that name that is active in the hierarchy, else the first live
    // one of that name, else nullptr. Names are not unique, and the visible one is meant.
    static engine::GameObject* Find(const std::string& name);

    struct Found {
        // The first match that is active in the hierarchy, else the first match; nullptr
        // when nothing matches.
        engine::GameObject* object = nullptr;
        // Why nothing matched: which segment found nothing.
        std::string problem;
    };
    // Looks a script's path up in the current world.
    static Found Resolve(const ObjectPath& path);

    struct TapPoint {
        std::optional<glm::vec2> point;
        // Why the object cannot be tapped, when it cannot.
        std::string problem;
    };
    // Where a finger would tap the object: the centre of its rectangle, provided the object
    // is shown there and nothing else takes the press.
    static TapPoint Locate(const ObjectPath& path);
    static TapPoint Locate(const std::string& name) { return Locate(ObjectPath::Named(name)); }

    // The text the object shows: the first switched-on Text on it or on an active object under it.
    static std::optional<std::string> ShownText(const engine::GameObject& object);
    // The sprite name of the first switched-on Image on it or under it; "(none)" for an image
    // without a sprite.
    static std::optional<std::string> ShownSprite(const engine::GameObject& object);
};

}  // namespace scenario
