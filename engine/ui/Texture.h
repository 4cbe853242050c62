#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The picture a sprite is drawn from: RGBA8 pixels, rows from the bottom up. Empty for a sprite
// drawn as a plain rectangle. The version goes up with every change of the pixels so that a
// renderer knows when to upload them again.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
};

}  // namespace engine
