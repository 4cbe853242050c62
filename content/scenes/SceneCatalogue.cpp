#include "content/scenes/SceneCatalogue.h"

#include "content/scenes/InitSceneBuilder.h"
#include "content/scenes/LoadingSceneBuilder.h"
#include "engine/core/SceneManager.h"

namespace content {

void SceneCatalogue::RegisterAll() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(InitSceneBuilder::kName, InitSceneBuilder::Build);
    scenes.RegisterScene(LoadingSceneBuilder::kName, LoadingSceneBuilder::Build);
}

const char* SceneCatalogue::FirstScene() { return InitSceneBuilder::kName; }

}  // namespace content
