/*
 * Keeps one texture per sprite instance id. Get creates it on the first request and refills it in
 * place once the sprite's version differs from the stored one; the pointer it returns holds only
 * until ReleaseIdle drops the entry.
 */
#include "backend/render/SpriteTextures.h"

#include "backend/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace backend {

SpriteTextures::SpriteTextures() = default;

SpriteTextures::~SpriteTextures() = default;

const Texture* SpriteTextures::Get(const engine::Sprite& sprite, long frame) {
    if (!sprite.HasPixels()) {
        return nullptr;
    }
    // An id not seen before gets an empty entry here, and its null texture leads to the first
    // upload.
    Entry& entry = entries[sprite.GetInstanceID()];
    if (!entry.texture) {
        entry.texture =
            Texture::Create(sprite.PixelWidth(), sprite.PixelHeight(), sprite.Pixels().data());
        entry.version = sprite.Version();
    } else if (entry.version != sprite.Version()) {
        entry.texture->Update(sprite.PixelWidth(), sprite.PixelHeight(), sprite.Pixels().data());
        entry.version = sprite.Version();
    }
    entry.lastUsedFrame = frame;
    return entry.texture.get();
}

void SpriteTextures::ReleaseIdle(long frame, long idleFrames) {
    // With idleFrames 600, an entry last used in frame 100 survives frame 700 and goes in frame
    // 701.
    std::erase_if(entries,
                  [&](const auto& item) { return frame - item.second.lastUsedFrame > idleFrames; });
}

}  // namespace backend
