#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/TrackObjectData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Where a builder puts its object: under the map (or a template's parent), at the entry's
// position; `gunCount` is the catalogue's, for the models of the gun reward.
struct TrackObjectPlace {
    engine::Transform* parent = nullptr;
    glm::vec3 position{0.f};
    int gunCount = 0;
};

// The registry's building side: one row per row of content/data/TrackObjectTypes.h, bound to
// it by the type's name, with the template that builds the object and the component its
// values go to. Kept apart from the data side so the level reader builds without templates.
struct TrackObjectBuilder {
    std::string_view type;
    // The template's name under "Prefabs/" (TrackTemplates::PathOf).
    std::string_view prefab;
    // The component the level's values are copied onto, as docs/levels.md names it.
    std::string_view component;
    // Builds the object with its values and returns its root.
    engine::GameObject& (*build)(const TrackObjectPlace& place, const track::Values& values);
    // Whether a built object carries the component.
    bool (*carries)(const engine::GameObject& root);
};

class TrackObjectBuilders {
public:
    static std::span<const TrackObjectBuilder> All();
    // The builder bound to a type's name, or nullptr.
    static const TrackObjectBuilder* Find(std::string_view type);
    // A type with no builder, a builder with no type or a name bound twice: one line each,
    // naming it. Empty when the two sides agree.
    static std::vector<std::string> Faults();
    // The same check on any two tables.
    static std::vector<std::string> Faults(std::span<const TrackObjectType> types,
                                           std::span<const TrackObjectBuilder> builders);
    // What a level entry that sets nothing but its position gets: the values of its template.
    static track::Values DefaultValues(const TrackObjectType& type);
    // Builds a read entry under `parent`; nullptr, with an error line, for a type with no
    // builder.
    static engine::GameObject* Build(const TrackObjectData& object, engine::Transform* parent,
                                     int gunCount);
};

}  // namespace content
