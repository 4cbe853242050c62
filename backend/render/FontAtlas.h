#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Font;
}

namespace backend {

// A TrueType font rasterised once into one picture: Latin letters, digits, punctuation and
// the common typographic signs, at a single size that the text layout scales. CPU only; the
// UI renderer uploads the pixels.
class FontAtlas {
public:
    // Position and picture of one character. Offsets are from the pen on the baseline, in
    // pixels of the baked size, y up; uv is in the atlas, v from its first row.
    struct Glyph {
        glm::vec2 offsetMin;
        glm::vec2 offsetMax;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        float advance;
    };

    // The characters the engine's font measures, baked at `emPixels` per em. The font must
    // outlive the atlas.
    static std::unique_ptr<FontAtlas> Load(const engine::Font& metrics, float emPixels = 48.f);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The character, or '?' for one the atlas lacks.
    const Glyph& Find(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    float EmPixels() const { return emPixels; }
    // Above and below the baseline (descent is negative), and the extra gap between lines.
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineGap() const { return lineGap; }

    // RGBA, white with the coverage in alpha, first row at v = 0.
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

private:
    FontAtlas() = default;

    const engine::Font* metrics = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
    Glyph fallback{};
    float emPixels = 0.f;
    float ascent = 0.f;
    float descent = 0.f;
    float lineGap = 0.f;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace backend
