#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/core/SingletonRecord.h"

// Base of the game's manager components. `T` is the derived component itself.
//
// A subclass that must survive scene loads sets `dontDestroyOnLoad` in its own Awake and then
// calls KivSingleton::Awake(); every override of the three steps calls the base version.
template <class T>
class KivSingleton : public engine::Behaviour {
public:
    // Never fails: the recorded component, else the first active one in the loaded scenes,
    // else a new one on a new object named after the class.
    static T& Instance() {
        if (T* recorded = instance.Get()) {
            return *recorded;
        }
        if (T* found = engine::Object::FindFirstObjectOfType<T>()) {
            instance.Set(found);
            return *found;
        }
        T& created =
            engine::GameObject::Create(engine::BareTypeName<T>()).template AddComponent<T>();
        // Inside a build scope Awake has not run yet, so record it here as well.
        instance.Set(&created);
        return created;
    }

    bool dontDestroyOnLoad = false;

protected:
    void Awake() override {
        // The accessor may have recorded this component before its Awake ran (a manager that
        // looks another one up while a scene is being built); it still has to be kept.
        if (instance.Claim(Self()) && dontDestroyOnLoad) {
            engine::Object::DontDestroyOnLoad(GetGameObject());
        }
    }

    void OnDestroy() override { instance.Release(Self()); }

    void OnApplicationQuit() override {
        if (instance.Get() == &Self()) {
            engine::Object::Destroy(GetGameObject());
            instance.Clear();
        }
    }

private:
    T& Self() { return static_cast<T&>(*this); }

    static inline SingletonRecord<T> instance;
};
