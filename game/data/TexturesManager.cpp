#include "game/data/TexturesManager.h"

std::string TexturesManager::CacheName(std::string_view sprite_name) {
    const bool inPngFolder = sprite_name.find("PNG/") != std::string_view::npos ||
                             sprite_name.find("png/") != std::string_view::npos;
    if (!inPngFolder) {
        return std::string(sprite_name);
    }
    return std::string(sprite_name.substr(sprite_name.rfind('/') + 1));
}

void TexturesManager::Awake() {
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
}

void TexturesManager::OnDestroy() {
    dicSprites.clear();
    dicComicSprites.clear();
    KivSingleton::OnDestroy();
}
