#include "backend/render/UiFont.h"

#include "backend/render/FontAtlas.h"
#include "backend/render/Texture.h"

namespace backend {

std::unique_ptr<UiFont> UiFont::Load(const engine::Font* metrics) {
    if (!metrics) {
        return nullptr;
    }
    auto atlas = FontAtlas::Load(*metrics);
    // Mipmapped: the atlas is baked large and most text is drawn far smaller.
    auto picture = Texture::Create(atlas->Width(), atlas->Height(), atlas->Pixels().data(), true);
    return std::unique_ptr<UiFont>(new UiFont(std::move(atlas), std::move(picture)));
}

UiFont::UiFont(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<Texture> picture)
    : atlas(std::move(atlas)), picture(std::move(picture)) {}

UiFont::~UiFont() = default;

}  // namespace backend
