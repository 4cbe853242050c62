#pragma once

#include <memory>
#include <string>

namespace backend {

class FontAtlas;
class Texture;

// A glyph atlas together with its picture on the GPU.
class UiFont {
public:
    // Null (logged by the atlas) when the font cannot be loaded.
    static std::unique_ptr<UiFont> Load(const std::string& path);
    ~UiFont();

    const FontAtlas& Atlas() const { return *atlas; }
    const Texture& Picture() const { return *picture; }

private:
    UiFont(std::unique_ptr<FontAtlas> atlas, std::unique_ptr<Texture> picture);

    std::unique_ptr<FontAtlas> atlas;
    std::unique_ptr<Texture> picture;
};

}  // namespace backend
