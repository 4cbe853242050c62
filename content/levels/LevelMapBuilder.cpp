/*
 * Turns level data into map objects in two stages: Build wraps the data in a template, and running
 * that template calls Instantiate, which lays the track and then adds the level's objects beside
 * it under one root.
 */
#include "content/levels/LevelMapBuilder.h"

#include "content/data/LevelData.h"
#include "content/templates/TrackObjectBuilders.h"
#include "content/templates/TrackStripTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace content {

using namespace engine;

std::shared_ptr<Template> LevelMapBuilder::Build(const LevelData& level, int gunCount) {
    // The level is captured by value, so the template outlives the caller's data and later edits
    // to that data don't reach it.
    return std::make_shared<Template>("Map " + level.file,
                                      [level, gunCount](Transform* parent) -> GameObject& {
                                          return Instantiate(level, gunCount, parent);
                                      });
}

GameObject& LevelMapBuilder::Instantiate(const LevelData& level, int gunCount, Transform* parent) {
    // Opened before the first object and held until return, so the whole map is made within one
    // build scope.
    World::BuildScope scope(World::Current());
    GameObject& map = GameObject::Create("Map", parent);
    TrackStripTemplates::BuildTrack(&map.GetTransform(), level.length);
    for (const TrackObjectData& entry : level.objects) {
        TrackObjectBuilders::Build(entry, &map.GetTransform(), gunCount);
    }
    return map;
}

}  // namespace content
