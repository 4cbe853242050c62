#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Resources.h"
#include "game/core/KivSingleton.h"

// Looks up loadable assets, object templates above all, under "Prefabs/". Survives scene
// loads.
class PrefabsManager : public KivSingleton<PrefabsManager> {
public:
    // The asset of type T at "Prefabs/" + prefab_name, or nullptr.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& prefab_name) const {
        return engine::Resources::Load<T>("Prefabs/" + prefab_name);
    }

    // The part after the last "/"; the whole path when it has none.
    static std::string GetAssetName(std::string_view path);

protected:
    void Awake() override;
};
