#pragma once

#include <glm/vec3.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/io/Log.h"
#include "game/core/IObjectPool.h"
#include "game/core/IPoolable.h"

// A pool component that parks deactivated copies of one template under itself and hands the
// most recently parked one out first. `T` is the pooled component on the template's root.
template <class T>
class GenericObjectPool : public engine::Behaviour, public IObjectPool<T>, public IObjectPool<> {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolable, T>);

public:
    // The template that new copies are made from.
    engine::Ref<engine::Template> prefab;
    int maxItemInPool = 1000;
    // The parked copies, used as a stack: the last returned is the first reused.
    std::vector<engine::Ref<T>> reusableInstances;

    // A ready copy: a parked one detached and reset, else a new one; nullptr without a
    // template.
    T* GetPrefabInstance() override {
        if (!reusableInstances.empty()) {
            engine::Ref<T> parked = reusableInstances.back();
            reusableInstances.pop_back();
            // A parked copy destroyed meanwhile is dropped; those below it wait their turn.
            if (T* copy = parked.Get()) {
                engine::Transform& transform = copy->GetTransform();
                transform.SetParent(nullptr, true);
                Park(transform);
                copy->GetGameObject().SetActive(true);
                return HandOut(*copy);
            }
        }
        return MakeCopy();
    }

    void ReturnToPool(T* instance) override {
        if (!instance || !instance->IsAlive()) {
            return;
        }
        ++static_cast<IPoolable*>(instance)->use;
        instance->GetGameObject().SetActive(false);
        instance->GetTransform().SetParent(&GetTransform(), true);
        Park(instance->GetTransform());
        reusableInstances.emplace_back(instance);
        // A full pool destroys what was just returned: it is on top.
        while (static_cast<int>(reusableInstances.size()) > maxItemInPool) {
            DestroyObjectOf(reusableInstances.back());
            reusableInstances.pop_back();
        }
    }

    // Objects of another kind have no place here and are destroyed.
    void ReturnToPool(engine::Object* instance) override {
        if (T* pooled = dynamic_cast<T*>(instance)) {
            ReturnToPool(pooled);
        } else {
            engine::Object::Destroy(instance);
        }
    }

    void ClearLstPool() {
        while (!reusableInstances.empty()) {
            DestroyObjectOf(reusableInstances.back());
            reusableInstances.pop_back();
        }
    }

    // Switches to `value` when it is a live template other than the current one; copies of
    // the old template are destroyed so they are never handed out again.
    engine::Template* PrefabPool(engine::Template* value) {
        if (value && value->IsAlive() && prefab.Get() != value) {
            prefab = value;
            ClearLstPool();
        }
        return prefab.Get();
    }

private:
    // Callers set the rotation they need; one degree on each axis is what a parked copy keeps.
    static void Park(engine::Transform& transform) {
        transform.SetLocalPosition(glm::vec3(0.f));
        transform.SetLocalEulerAngles(glm::vec3(1.f));
    }

    static void DestroyObjectOf(const engine::Ref<T>& copy) {
        if (T* alive = copy.Get()) {
            engine::Object::Destroy(alive->GetGameObject());
        }
    }

    T* HandOut(T& copy) {
        ++static_cast<IPoolable&>(copy).use;
        copy.Orgin(static_cast<IObjectPool<>*>(this));
        copy.PrepareToUse();
        return &copy;
    }

    T* MakeCopy() {
        engine::Template* tmpl = prefab.Get();
        if (!tmpl) {
            engine::Log::Warning("Pool '" + GetGameObject().Name() + "' has no template to copy");
            return nullptr;
        }
        engine::GameObject& object = engine::Object::Instantiate(*tmpl);
        T* copy = object.GetComponent<T>();
        if (!copy) {
            engine::Log::Error("Pool '" + GetGameObject().Name() + "': template '" + tmpl->Name() +
                               "' has no " + engine::BareTypeName<T>());
            engine::Object::Destroy(object);
            return nullptr;
        }
        return HandOut(*copy);
    }
};
