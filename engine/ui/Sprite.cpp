/*
 * Keeps a sprite's size, pixels and version in step, with SetPixels as the one place where a new
 * buffer is checked and taken over.
 */
#include "engine/ui/Sprite.h"

#include "engine/io/Log.h"

namespace engine {

Sprite::Sprite(std::string name, glm::vec2 size) : Object(std::move(name)), size(size) {}

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Object(std::move(name)), size(width, height) {
    SetPixels(width, height, std::move(rgba));
}

void Sprite::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sign tests come first, as a negative width would convert to a huge size; 2 x 3 pixels
    // need 24 bytes.
    const bool fits =
        width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    if (!fits) {
        Log::Error("Sprite '" + Name() + "': " + std::to_string(rgba.size()) +
                   " bytes do not make " + std::to_string(width) + " x " + std::to_string(height) +
                   " RGBA pixels; the pixels are ignored");
        return;
    }
    size = glm::vec2(width, height);
    texture.width = width;
    texture.height = height;
    texture.pixels = std::move(rgba);
    ++texture.version;
}

std::span<std::uint8_t> Sprite::EditPixels() {
    // Counted when the span is handed out, before the caller writes. A later SetPixels replaces
    // the buffer, so the span must not be kept across it.
    ++texture.version;
    return texture.pixels;
}

}  // namespace engine
