/*
 * Waits a second and a half after the scene starts, then loads "Loading".
 */
#include "game/screens/InitScene.h"

#include "engine/core/SceneManager.h"

using namespace engine;

void InitScene::Start() {
    StartRoutine(IELoadNextScene());
}

Routine InitScene::IELoadNextScene() {
    co_await WaitForSeconds{1.5f};
    SceneManager::Get().LoadScene("Loading");
}
