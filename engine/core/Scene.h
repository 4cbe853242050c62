#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// One loaded copy of a registered scene: its name and its root objects in sibling order.
// The same scene can be loaded more than once; each load is its own Scene.
class Scene {
public:
    Scene(std::string name, int handle) : name(std::move(name)), handle(handle) {}

    const std::string& Name() const { return name; }
    int Handle() const { return handle; }
    bool IsLoaded() const { return loaded; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    friend class World;

    std::string name;
    int handle;
    bool loaded = true;
    std::vector<Transform*> roots;
};

}  // namespace engine
