/*
 * Owns one GL texture name for the object's lifetime, so a GL context must be current whenever
 * these methods run. Create sets the sampling once and uploads through Update, the same path later
 * pixel changes take.
 */
#include "backend/render/Texture.h"

#include <GLES3/gl3.h>

namespace backend {

std::unique_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* rgba,
                                         bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    std::unique_ptr<Texture> texture(new Texture(id, mipmaps));
    texture->Bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    texture->Update(width, height, rgba);
    return texture;
}

Texture::~Texture() {
    glDeleteTextures(1, &id);
}

void Texture::Update(int width, int height, const std::uint8_t* rgba) {
    Bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels are built from the one just uploaded; without this they would keep the
    // old pixels.
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void Texture::Bind() const {
    // Binding selects unit 0 as well, and replaces whatever 2D texture was bound there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace backend
