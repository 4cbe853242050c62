#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The measures of a TrueType font, the same ones the renderer draws with: how far each
// character moves the pen, the kerning between two, and the line's extent. Headless runs and
// tests measure text with it, so a text fitted without a window fits the drawn one too.
// Sizes are in ems: multiply by a font size for canvas units.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The game's two faces, read once; null (logged once) when the font file is missing.
    static const Font* Regular();
    static const Font* Bold();
    // Null, with the reason logged, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether the renderer has a picture of the character; any other is drawn as '?'.
    static bool Covers(char32_t codepoint);
    // The code points of UTF-8 text; a broken byte sequence reads as '?'.
    static std::u32string Decode(std::string_view utf8);

    // Pen advance of the character as drawn ('?' for one the font or the renderer lacks).
    float Advance(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    // The advances and kernings of a run of characters on one line.
    float Width(std::u32string_view codes) const;
    // Above and below the baseline (descent is negative), and the extra gap between lines.
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineGap() const { return lineGap; }

    // The font file, for rasterising.
    const std::vector<unsigned char>& File() const { return file; }
    // Whether the font itself has a glyph for the character.
    bool HasGlyph(char32_t codepoint) const;

    // The ranges of characters the renderer bakes: first code point and count.
    struct Range {
        int first;
        int count;
    };
    static const std::vector<Range>& Ranges();

private:
    struct Info;
    Font() = default;
    char32_t Drawn(char32_t codepoint) const;

    std::vector<unsigned char> file;
    std::unique_ptr<Info> info;
    float scale = 1.f;
    float ascent = 0.f;
    float descent = 0.f;
    float lineGap = 0.f;
    mutable std::unordered_map<char32_t, float> advances;
};

}  // namespace engine
