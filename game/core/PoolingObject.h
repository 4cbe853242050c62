#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/core/Singleton.h"

// A simple pool of parked components keyed by the short name of their run-time class. A
// class takes part once it has asked for a copy; until then its objects are destroyed
// instead of parked. No class of the game uses it.
class PoolingObject : public Singleton<PoolingObject> {
public:
    // Held by the singleton rather than the class, so it ends with the engine world.
    std::map<std::string, std::vector<engine::Ref<engine::Component>>> dic_PoolingObject;

    // The first parked component of `_Object`'s class, activated; nullptr when none is parked.
    template <class T>
    static T* createPooling(T* _Object) {
        if (!_Object) {
            return nullptr;
        }
        auto& parked = Instance().dic_PoolingObject[KeyOf(*_Object)];
        // Parked objects may have gone with their scene.
        while (!parked.empty() && !parked.front()) {
            parked.erase(parked.begin());
        }
        if (parked.empty()) {
            return nullptr;
        }
        engine::Component* taken = parked.front().Get();
        parked.erase(parked.begin());
        taken->GetGameObject().SetActive(true);
        return dynamic_cast<T*>(taken);
    }

    // Parks `_Object` when its class takes part, else destroys its object.
    template <class T>
    static void DestroyPooling(T* _Object) {
        if (!_Object) {
            return;
        }
        auto& pools = Instance().dic_PoolingObject;
        const auto found = pools.find(KeyOf(*_Object));
        if (found == pools.end()) {
            engine::Object::Destroy(_Object->GetGameObject());
            return;
        }
        _Object->GetGameObject().SetActive(false);
        found->second.emplace_back(_Object);
    }

private:
    static std::string KeyOf(const engine::Component& component) {
        return engine::BareTypeName(typeid(component));
    }
};
