#pragma once

#include <memory>

namespace engine {
class Font;
}

namespace backend {

class FontAtlas;
class Texture;

// A glyph atlas together with its picture on the GPU.
class UiFont {
public:
    // Null when there is no font (its loading logged why).
    static std::unique_ptr<UiFont> Load(const engine::Font* metrics);
    ~UiFont();

    const FontAtlas& Atlas() const { return *atlas; }
    const Texture& Picture() const { return *picture; }

private:
    UiFont(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<Texture> picture);

    std::unique_ptr<FontAtlas> atlas;
    std::unique_ptr<Texture> picture;
};

}  // namespace backend
