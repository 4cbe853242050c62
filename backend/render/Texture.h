#pragma once

#include <cstdint>
#include <memory>

namespace backend {

// An RGBA8 picture on the GPU, sampled with linear filtering (and mipmaps when asked, for
// pictures drawn much smaller than they are, like the glyph atlas). The first row of the
// pixels is at v = 0.
class Texture {
public:
    static std::unique_ptr<Texture> Create(int width, int height, const std::uint8_t* rgba,
                                           bool mipmaps = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the pixels (and the size).
    void Update(int width, int height, const std::uint8_t* rgba);
    void Bind() const;
    unsigned int Id() const { return id; }

private:
    Texture(unsigned int id, bool mipmaps) : id(id), mipmaps(mipmaps) {}

    unsigned int id;
    bool mipmaps;
};

}  // namespace backend
