#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Sprite;
}

namespace backend {

class Texture;

// GPU copies of the UI's sprites, uploaded on first use and again when a sprite's pixels
// change; a copy not drawn for a while is released.
class SpriteTextures {
public:
    SpriteTextures();
    ~SpriteTextures();

    // Null for a sprite without pixels (drawn as a plain rectangle).
    const Texture* Get(const engine::Sprite& sprite, long frame);
    void ReleaseIdle(long frame, long idleFrames);

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::uint32_t version = 0;
        long lastUsedFrame = 0;
    };

    // By instance id, never reused, so a new sprite at a freed address starts afresh.
    std::unordered_map<int, Entry> entries;
};

}  // namespace backend
