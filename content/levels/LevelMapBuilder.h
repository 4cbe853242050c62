#pragma once

#include <memory>

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace content {

struct LevelData;

// Turns a level's description into its map: the track of the level's length and every object
// of the level at its place, with the level's values set on its component before it wakes.
// `gunCount` is the catalogue's, for the models of the gun reward.
class LevelMapBuilder {
public:
    // A template for MapManager.maps; it keeps its own copy of the level.
    static std::shared_ptr<engine::Template> Build(const LevelData& level, int gunCount);
    // Builds the map now under `parent` and returns its root, named "Map".
    static engine::GameObject& Instantiate(const LevelData& level, int gunCount,
                                           engine::Transform* parent);
};

}  // namespace content
