/*
 * Finds templates by name and keeps one built copy of each under an inactive holder, so that their
 * components can be read. A copy is reused for as long as its template is still the one
 * registered.
 */
#include "game/data/PrefabsManager.h"

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

std::string PrefabsManager::GetAssetName(std::string_view path) {
    // "UI/Card" gives "Card", and "UI/" gives an empty name.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void PrefabsManager::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}

engine::GameObject* PrefabsManager::AssetCopy(const std::string& prefab_name) {
    const std::shared_ptr<engine::Template> source = GetAsset<engine::Template>(prefab_name);
    if (!source) {
        engine::Log::Error("PrefabsManager: no template at Prefabs/" + prefab_name);
        return nullptr;
    }
    // The first request creates an empty entry here, which passes both checks below and gets
    // built.
    AssetCopyOf& entry = assetCopies[prefab_name];
    // A template registered again at the path is a new asset.
    if (entry.copy && entry.source.lock() == source) {
        return entry.copy.Get();
    }
    if (entry.copy) {
        engine::Object::Destroy(entry.copy.Get());
    }
    if (!holder) {
        engine::GameObject& made = engine::GameObject::Create("PrefabAssets", &GetTransform());
        // Switched off before a copy is placed under it, since a copy under an active parent could
        // wake.
        made.SetActive(false);
        holder = made;
    }
    // Held weakly, so this cache does not keep a template alive.
    entry.source = source;
    entry.copy = source->Instantiate(&holder->GetTransform());
    return entry.copy.Get();
}
