#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/KivSingleton.h"

namespace engine {
class Sprite;
struct Texture;
}  // namespace engine

// Looks up sprites under "Textures/" and caches them by name, a miss included, for as long as
// the manager lives. Survives scene loads. The caches hold sprites only, so a lookup never
// hands back something of another type registered at the same path.
class TexturesManager : public KivSingleton<TexturesManager> {
public:
    using SpriteCache = std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>;

    // Registered up front under their own names by AddSprites.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::shared_ptr<engine::Sprite>> comicSprites;
    SpriteCache dicSprites;
    SpriteCache dicComicSprites;

    std::shared_ptr<engine::Sprite> GetSprites(std::string_view sprite_name);
    // The same from "Textures/", into the second cache.
    std::shared_ptr<engine::Sprite> GetComicSprites(std::string_view sprite_name);
    // The picture of the sprite GetSprites finds, or nullptr when it finds none; it stays
    // valid while the manager lives, as the cache keeps its sprite.
    const engine::Texture* GetTexutres(std::string_view texture_name);
    // Puts `sprites` and `comicSprites` in their caches, keeping a name already cached. Nothing
    // when `sprites` is empty, the comic list included.
    void AddSprites();

    // A name that carries its "PNG/" or "png/" folder is known by its last part alone.
    static std::string CacheName(std::string_view sprite_name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<engine::Sprite> CachedLoad(SpriteCache& cache,
                                                      std::string_view sprite_name);
    static void Register(SpriteCache& cache,
                         const std::vector<std::shared_ptr<engine::Sprite>>& list);
};
