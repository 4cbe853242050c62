/*
 * Prepares what the scenes share and then registers their builders by name. The steps feed each
 * other: the catalogue gives the gun count for the templates, and the templates must exist before
 * the level maps are built.
 */
#include "content/scenes/SceneCatalogue.h"

#include "content/data/CatalogLoader.h"
#include "content/data/LevelLoader.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/GameSceneBuilder.h"
#include "content/scenes/InitSceneBuilder.h"
#include "content/scenes/LoadingSceneBuilder.h"
#include "content/sprites/SpriteLibrary.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace content {

bool SceneCatalogue::RegisterAll(bool showDebugButtons) {
    SpriteLibrary::RegisterAll();
    // The loader has said why; without guns there is no game to build.
    std::optional<Catalog> catalog = CatalogLoader::Load();
    if (!catalog) {
        return false;
    }
    // Reads the gun count while the catalogue is still here; the next statement moves it into the
    // content.
    TrackTemplates::Register(static_cast<int>(catalog->guns.size()));
    std::shared_ptr<GameContent> content =
        GameContent::FromLevels(std::move(*catalog), LevelLoader::LoadAll(), showDebugButtons);
    engine::World::Current().Module<GameContentModule>().content = content;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(InitSceneBuilder::kName, InitSceneBuilder::Build);
    scenes.RegisterScene(LoadingSceneBuilder::kName, LoadingSceneBuilder::Build);
    // Holding the shared pointer by value keeps the content alive as long as this builder, and the
    // module points at the same object, so new levels set there reach the next load.
    scenes.RegisterScene(GameSceneBuilder::kName, [content](engine::Scene& scene) {
        GameSceneBuilder::Build(scene, *content);
    });
    // Checked on the built maps, after the scenes are registered, so a false return here leaves
    // them registered.
    if (content->maps.empty()) {
        engine::Log::Error("No valid level to play: every level file was refused or none exists");
        return false;
    }
    return true;
}

const char* SceneCatalogue::FirstScene() {
    return InitSceneBuilder::kName;
}

std::vector<std::string> SceneCatalogue::Names() {
    return {InitSceneBuilder::kName, LoadingSceneBuilder::kName, GameSceneBuilder::kName};
}

}  // namespace content
