#include "game/data/PrefabsManager.h"

std::string PrefabsManager::GetAssetName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void PrefabsManager::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}
