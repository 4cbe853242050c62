#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "game/core/KivSingleton.h"

namespace engine {
class Template;
}

// Looks up loadable assets, object templates above all, under "Prefabs/". Survives scene
// loads.
class PrefabsManager : public KivSingleton<PrefabsManager> {
public:
    // The asset of type T at "Prefabs/" + prefab_name, or nullptr.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& prefab_name) const {
        return engine::Resources::Load<T>("Prefabs/" + prefab_name);
    }

    // The component T on the root of the template at "Prefabs/" + prefab_name; nullptr when
    // the root has none, or (logged) when there is no such template. The component belongs to
    // the template's asset copy: read it, copy the template to get one to use.
    template <class T>
    T* GetAssetWithComponent(const std::string& prefab_name) {
        engine::GameObject* asset = AssetCopy(prefab_name);
        return asset ? asset->GetComponent<T>() : nullptr;
    }

    // The part after the last "/"; the whole path when it has none.
    static std::string GetAssetName(std::string_view path);

protected:
    void Awake() override;

private:
    struct AssetCopyOf {
        std::weak_ptr<engine::Template> source;
        engine::Ref<engine::GameObject> copy;
    };

    // A template is a recipe, not an object with components, so the first ask builds it once
    // under a switched-off holder: the copy never wakes, and later asks get the same one.
    engine::GameObject* AssetCopy(const std::string& prefab_name);

    engine::Ref<engine::GameObject> holder;
    std::map<std::string, AssetCopyOf, std::less<>> assetCopies;
};
