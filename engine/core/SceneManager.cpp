/*
 * Load and unload calls only queue a request; ProcessPending carries it out later, so the caller's
 * scene stays in place until then. A load looks up the builder registered under the name, makes a
 * new Scene and runs the builder with that scene on top of the building stack, where CreationScene
 * finds it. An unload destroys the scene's objects and moves the Scene to the retired list. An
 * AsyncOperation, where the request has one, is finished last.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (done) {
        callback(*this);
    } else {
        completed.push_back(std::move(callback));
    }
}

void AsyncOperation::Finish() {
    progress = 1.f;
    done = true;
    // With done already set, a callback added from inside a callback runs at once and does not
    // join the list being walked.
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

// The kept scene is not in the loaded list, so lookups do not return it and a Single load does not
// unload it.
SceneManager::SceneManager(World& world)
    : world(world), keptScene(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() {
    return World::Current().Scenes();
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    for (auto& [existing, existingBuilder] : builders) {
        if (existing == name) {
            // Registering a name again replaces its builder, so each name has one entry.
            existingBuilder = std::move(builder);
            return;
        }
    }
    builders.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return std::any_of(builders.begin(), builders.end(),
                       [&](const auto& entry) { return entry.first == name; });
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    pending.push_back(Request{Request::Kind::Load, name, mode, nullptr, nullptr, false});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->startFrame = Time::frameCount;
    pending.push_back(Request{Request::Kind::Load, name, mode, nullptr, operation, true});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || !scene->IsLoaded()) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->startFrame = Time::frameCount;
    pending.push_back(Request{Request::Kind::Unload, scene->Name(), LoadSceneMode::Additive, scene,
                              operation, false});
    return operation;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    loaded.push_back(std::make_unique<Scene>(name, nextHandle++));
    Scene& scene = *loaded.back();
    // The first scene becomes active by itself; later ones must be chosen or loaded as Single.
    if (!activeScene) {
        activeScene = &scene;
    }
    return scene;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == keptScene.get()) {
        return false;
    }
    activeScene = scene;
    return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) {
        return nullptr;
    }
    return loaded[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : loaded) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::CreationScene() {
    if (!building.empty()) {
        return *building.back();
    }
    if (!activeScene) {
        // Objects made before any scene was loaded (tests, tools) still need a home.
        return CreateScene("Untitled");
    }
    return *activeScene;
}

bool SceneManager::Ready(const Request& request) const {
    // Only background loads go further, and those always carry an operation; a plain LoadScene has
    // none to read.
    if (!request.background) {
        return true;
    }
    // A background load takes at least one whole frame, and holds at 90 % until allowed.
    if (Time::frameCount <= request.operation->startFrame) {
        return false;
    }
    // With startFrame 10, a pass at frame 10 is refused above; from frame 11 the progress shows
    // 0.9 and the load waits only for permission.
    request.operation->progress = 0.9f;
    return request.operation->allowSceneActivation;
}

void SceneManager::ProcessPending() {
    // Requests made while executing (by creation steps or completions) wait for the next frame.
    std::vector<Request> requests;
    requests.swap(pending);
    for (auto& request : requests) {
        if (Ready(request)) {
            Execute(request);
        } else {
            pending.push_back(std::move(request));
        }
    }
}

void SceneManager::Execute(Request& request) {
    if (request.kind == Request::Kind::Load) {
        // The target is tested again below because an earlier request may have unloaded it since
        // this one was queued.
        Load(request.name, request.mode);
    } else if (request.target && request.target->IsLoaded()) {
        Unload(*request.target);
    }
    if (request.operation) {
        request.operation->Finish();
    }
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Unload takes the scene out of the list, so the front is a different one each time round.
        while (!loaded.empty()) {
            Unload(*loaded.front());
        }
    }
    Builder builder;
    for (const auto& [registered, registeredBuilder] : builders) {
        if (registered == name) {
            // Copied, so that a builder which registers scenes cannot replace or move the function
            // while it runs.
            builder = registeredBuilder;
        }
    }
    Scene& scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        activeScene = &scene;
    }
    // This scope ends after the pop below, so whatever its end runs no longer finds this scene on
    // the building stack.
    World::BuildScope scope(world);
    building.push_back(&scene);
    builder(scene);
    building.pop_back();
}

void SceneManager::Unload(Scene& scene) {
    world.DestroyAllIn(scene);
    scene.loaded = false;
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [&](const auto& entry) { return entry.get() == &scene; });
    // Kept rather than freed here: another request in the same batch may still point to this scene
    // and must be able to read that it is no longer loaded.
    retired.push_back(std::move(*it));
    loaded.erase(it);
    if (activeScene == &scene) {
        // The longest-loaded remaining scene takes over. With none left, CreationScene makes an
        // Untitled one when an object next needs a home.
        activeScene = loaded.empty() ? nullptr : loaded.front().get();
    }
}

}  // namespace engine
