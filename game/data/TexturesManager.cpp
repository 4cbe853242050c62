/*
 * Serves sprites from two caches keyed by name and loads a sprite the first time it is asked for.
 * Both lookups share CachedLoad and differ only in the map they use. Sprites registered up front
 * land in the same maps, so a lookup finds them without a load.
 */
#include "game/data/TexturesManager.h"

#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"

std::shared_ptr<engine::Sprite> TexturesManager::GetSprites(std::string_view sprite_name) {
    return CachedLoad(dicSprites, sprite_name);
}

std::shared_ptr<engine::Sprite> TexturesManager::GetComicSprites(std::string_view sprite_name) {
    return CachedLoad(dicComicSprites, sprite_name);
}

const engine::Texture* TexturesManager::GetTexutres(std::string_view texture_name) {
    const std::shared_ptr<engine::Sprite> sprite = GetSprites(texture_name);
    return sprite ? &sprite->GetTexture() : nullptr;
}

void TexturesManager::AddSprites() {
    if (sprites.empty()) {
        return;
    }
    Register(dicSprites, sprites);
    Register(dicComicSprites, comicSprites);
}

std::string TexturesManager::CacheName(std::string_view sprite_name) {
    const bool inPngFolder = sprite_name.find("PNG/") != std::string_view::npos ||
                             sprite_name.find("png/") != std::string_view::npos;
    if (!inPngFolder) {
        return std::string(sprite_name);
    }
    // "UI/PNG/hero" becomes "hero", while "UI/hero" is kept whole. The slash is sure to be found,
    // as the folder test above matched one.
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

std::shared_ptr<engine::Sprite> TexturesManager::CachedLoad(SpriteCache& cache,
                                                            std::string_view sprite_name) {
    std::string name = CacheName(sprite_name);
    // A stored null counts as found, so a missing sprite is not loaded again.
    if (const auto found = cache.find(name); found != cache.end()) {
        return found->second;
    }
    // The shortened name is also the one loaded: "PNG/hero" reads "Textures/hero". The path is
    // built before `name` is moved into the cache.
    auto sprite = engine::Resources::Load<engine::Sprite>("Textures/" + name);
    cache.emplace(std::move(name), sprite);
    return sprite;
}

void TexturesManager::Register(SpriteCache& cache,
                               const std::vector<std::shared_ptr<engine::Sprite>>& list) {
    for (const std::shared_ptr<engine::Sprite>& sprite : list) {
        if (sprite) {
            // An existing entry wins, even a remembered miss, so register sprites before their
            // names are looked up.
            cache.try_emplace(sprite->Name(), sprite);
        }
    }
}
