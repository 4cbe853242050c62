#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload that finishes later. Background loads wait while
// allowSceneActivation is false (progress stays at 0.9), then activate at the end of a frame.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool value) { allowSceneActivation = value; }
    // Runs when the operation is done; at once if it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Finish();

    float progress = 0.f;
    bool done = false;
    bool allowSceneActivation = true;
    int startFrame = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

// Scenes by name: each registered builder creates a scene's objects. Loads and unloads take
// effect at the end of the frame, after deferred destroys.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();
    static SceneManager& Get();

    void RegisterScene(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Replacing loads unload every loaded scene except the kept objects' one.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name; nullptr when none is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // An empty scene made at once, added to the loaded ones (tests and tools).
    Scene& CreateScene(const std::string& name);

    Scene* GetActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* scene);
    int SceneCount() const { return static_cast<int>(loaded.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(const std::string& name) const;
    // Where kept objects live; never counted among the loaded scenes.
    Scene& KeptScene() { return *keptScene; }

    // The scene that new root objects join: the one being built, else the active one.
    Scene& CreationScene();
    // End-of-frame step of the world.
    void ProcessPending();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
        Scene* target;
        std::shared_ptr<AsyncOperation> operation;
        bool background;
    };

    bool Ready(const Request& request) const;
    void Execute(Request& request);
    void Load(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);

    World& world;
    std::vector<std::pair<std::string, Builder>> builders;
    std::vector<std::unique_ptr<Scene>> loaded;
    // Unloaded scenes stay allocated so a stale Scene* never dangles.
    std::vector<std::unique_ptr<Scene>> retired;
    std::unique_ptr<Scene> keptScene;
    Scene* activeScene = nullptr;
    std::vector<Scene*> building;
    std::vector<Request> pending;
    int nextHandle = 1;
};

}  // namespace engine
