/*
 * Wraps the engine's SceneManager with loads by name and with several ways to unload: everything,
 * everything but two names, or one copy of a name. Both single unloads go through UnloadNth, which
 * picks the copy by its position among scenes of equal name. The unload callbacks run as soon as
 * the unloading has been requested; only GetSceneAsync ties its action to the completion of the
 * operation.
 */
#include "game/screens/ScenesManager.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

LoadSceneMode Mode(bool is_additive) {
    return is_additive ? LoadSceneMode::Additive : LoadSceneMode::Single;
}

// The n-th loaded scene of that name (0 = the first), or nullptr.
Scene* NthLoadedScene(const std::string& name, int n) {
    SceneManager& scenes = SceneManager::Get();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        Scene* scene = scenes.GetSceneAt(i);
        // The name is tested first, so n drops only on a match. With scenes A, B, A and n = 1, the
        // first A lowers n to 0 and the second A is returned.
        if (scene->Name() == name && n-- == 0) {
            return scene;
        }
    }
    return nullptr;
}

ScenesManager::Operation UnloadNth(const std::string& name, int n,
                                   const std::function<void()>& action) {
    Scene* scene = NthLoadedScene(name, n);
    // With no such copy the result is null and `action` is not called.
    if (!scene) {
        return nullptr;
    }
    ScenesManager::Operation operation = SceneManager::Get().UnloadSceneAsync(scene);
    if (action) {
        action();
    }
    return operation;
}

}  // namespace

void ScenesManager::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}

void ScenesManager::GetScene(const std::string& asset_name, bool is_additive) {
    SceneManager::Get().LoadScene(asset_name, Mode(is_additive));
}

ScenesManager::Operation ScenesManager::GetSceneAsync(const std::string& asset_name,
                                                      bool is_additive,
                                                      std::function<void(AsyncOperation&)> action,
                                                      bool is_allow_activation) {
    Operation operation = SceneManager::Get().LoadSceneAsync(asset_name, Mode(is_additive));
    // Without an operation there is nothing to complete: `action` is dropped and the caller gets
    // null.
    if (operation) {
        operation->SetAllowSceneActivation(is_allow_activation);
        operation->OnCompleted(std::move(action));
    }
    return operation;
}

void ScenesManager::UnLoadAllScene() {
    SceneManager& scenes = SceneManager::Get();
    Scene* active = scenes.GetActiveScene();
    const std::string activeName = active ? active->Name() : std::string();
    std::vector<std::string> others;
    const int count = scenes.SceneCount();
    // Names are gathered before any unloading starts, so the indices stay valid during the walk.
    // The active scene is left for last.
    for (int i = 0; i < count; ++i) {
        if (scenes.GetSceneAt(i)->Name() != activeName) {
            others.push_back(scenes.GetSceneAt(i)->Name());
        }
    }
    for (const std::string& name : others) {
        scenes.UnloadSceneAsync(name);
    }
    scenes.UnloadSceneAsync(activeName);
}

void ScenesManager::UnLoadAllOtherScene(const std::string& currentScene, const std::string& scene2,
                                        std::function<void()> callback) {
    SceneManager& scenes = SceneManager::Get();
    // Done before the unloading, so that the scene being kept is the active one while the others
    // go.
    scenes.SetActiveScene(NthLoadedScene(currentScene, 0));
    std::vector<Scene*> doomed;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        Scene* scene = scenes.GetSceneAt(i);
        // The test is by name, so duplicates of either kept scene stay loaded too.
        if (scene->Name() != currentScene && scene->Name() != scene2) {
            doomed.push_back(scene);
        }
    }
    for (Scene* scene : doomed) {
        scenes.UnloadSceneAsync(scene);
    }
    if (callback) {
        callback();
    }
}

ScenesManager::Operation ScenesManager::UnLoadScene(const std::string& currentScene,
                                                    std::function<void()> action) {
    return UnloadNth(currentScene, 0, action);
}

ScenesManager::Operation ScenesManager::UnLoadDuplicateScene(const std::string& currentScene,
                                                             std::function<void()> action) {
    // Index 1 is the second copy: with just one loaded, nothing is unloaded.
    return UnloadNth(currentScene, 1, action);
}
