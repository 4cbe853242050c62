#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Texture.h"

namespace engine {

// A picture for images, shared through std::shared_ptr. The game's sprites are drawn in code:
// a sprite carries RGBA8 pixels (rows from the bottom up) or, without pixels, only a size, and
// is then drawn as a plain rectangle in the image's colour. The version goes up with every
// change of the pixels so that a renderer knows when to upload them again.
class Sprite : public Object {
public:
    // A sprite without pixels, `size` pixels large.
    Sprite(std::string name, glm::vec2 size);
    // `rgba` must hold width × height × 4 bytes; otherwise the sprite keeps no pixels, keeps
    // the size, and the mismatch is logged.
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // Size in pixels; the pixel size when the sprite has pixels.
    const glm::vec2& Size() const { return size; }
    const Texture& GetTexture() const { return texture; }
    bool HasPixels() const { return !texture.pixels.empty(); }
    int PixelWidth() const { return texture.width; }
    int PixelHeight() const { return texture.height; }
    const std::vector<std::uint8_t>& Pixels() const { return texture.pixels; }
    std::uint32_t Version() const { return texture.version; }

    // Replaces the picture (and the size), with the same check as the constructor.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // For drawing into the picture in place; counts as a change.
    std::span<std::uint8_t> EditPixels();

private:
    glm::vec2 size;
    Texture texture;
};

}  // namespace engine
