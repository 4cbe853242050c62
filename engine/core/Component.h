#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. The engine drives the lifecycle hooks; a subclass
// overrides the ones it needs and, when it overrides a base class's hook, calls it.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;

    template <class T>
    T* GetComponent() const;

    // Whether the component itself is switched on; components without a switch always are.
    virtual bool IsEnabledSelf() const { return true; }
    // Active in the hierarchy and switched on: the state in which it receives callbacks.
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return awoken; }

protected:
    // Creation step: once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Destruction step: only for components that have awoken.
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The application went to the background (minimised, hidden tab, locked phone) or came back.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject = nullptr;
    bool awoken = false;
    // OnEnable ran and OnDisable has not yet: keeps the two strictly paired.
    bool enableDelivered = false;
    bool destroyQueued = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine
