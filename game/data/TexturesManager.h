#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Resources.h"
#include "game/core/KivSingleton.h"

// Looks up sprites under "Textures/" and caches them by name, a miss included, for as long as
// the manager lives. Survives scene loads.
//
// The lookups are generic over the sprite type the caller asks the resources for, and the
// caches hold whatever that lookup returned; the game asks with one sprite type only.
class TexturesManager : public KivSingleton<TexturesManager> {
public:
    using SpriteCache = std::map<std::string, std::shared_ptr<void>, std::less<>>;

    SpriteCache dicSprites;
    SpriteCache dicComicSprites;

    template <class TSprite>
    std::shared_ptr<TSprite> GetSprites(std::string_view sprite_name) {
        return CachedLoad<TSprite>(dicSprites, sprite_name);
    }
    // The same from "Textures/", into the second cache.
    template <class TSprite>
    std::shared_ptr<TSprite> GetComicSprites(std::string_view sprite_name) {
        return CachedLoad<TSprite>(dicComicSprites, sprite_name);
    }

    // A name that carries its "PNG/" or "png/" folder is known by its last part alone.
    static std::string CacheName(std::string_view sprite_name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class TSprite>
    static std::shared_ptr<TSprite> CachedLoad(SpriteCache& cache, std::string_view sprite_name) {
        std::string name = CacheName(sprite_name);
        if (const auto found = cache.find(name); found != cache.end()) {
            return std::static_pointer_cast<TSprite>(found->second);
        }
        std::shared_ptr<TSprite> sprite = engine::Resources::Load<TSprite>("Textures/" + name);
        cache.emplace(std::move(name), sprite);
        return sprite;
    }
};
