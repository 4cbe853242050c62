#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Template;
class Transform;

// Shared by an object and every Ref to it, so a handle can tell that its object is gone
// without owning it.
struct Liveness {
    bool alive = true;
};

// Base of everything that lives in a scene or is looked up as an asset: a name, an instance id
// unique in the process, and a liveness block that handles watch.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int GetInstanceID() const { return instanceId; }
    bool IsAlive() const { return liveness->alive; }
    const std::shared_ptr<Liveness>& LivenessBlock() const { return liveness; }

    // Destroys a GameObject (with its subtree) or a component at the end of the frame.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }
    // Destroys now; for tests and pools that must not wait for the frame to end.
    static void DestroyImmediate(Object* object);
    static void DestroyImmediate(Object& object) { DestroyImmediate(&object); }
    // Keeps the object's root, with everything under it, across scene loads.
    static void DontDestroyOnLoad(Object* object);
    static void DontDestroyOnLoad(Object& object) { DontDestroyOnLoad(&object); }
    static GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
    // The first component of type T on an active object of the loaded scenes, or nullptr.
    template <class T>
    static T* FindFirstObjectOfType();

protected:
    // Called once when the object is destroyed; handles test false from then on.
    void MarkDead() { liveness->alive = false; }

private:
    friend class World;

    std::string name;
    int instanceId;
    std::shared_ptr<Liveness> liveness;
};

}  // namespace engine
