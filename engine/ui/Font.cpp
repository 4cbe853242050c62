/*
 * Reads TrueType fonts through stb_truetype and measures text as fractions of the font size. Load
 * keeps the file's bytes and fixes one scale, which turns font units into those fractions. Decode
 * makes codepoints from UTF-8, and Width adds up their advances and kerning. Both measures go
 * through Drawn first, so a character that cannot be shown is measured as the question mark that
 * replaces it.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/io/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {

// One codepoint from the front of `text`, which it consumes; '?' for a broken sequence.
char32_t NextCodepoint(std::string_view& text) {
    // `text` must not be empty; Decode's loop sees to that. The lead byte's top bits give the
    // sequence length, and 0 marks a byte that cannot start one.
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Dropping a single byte guarantees progress and lets decoding pick up again at the next valid
    // lead byte.
    if (length == 0 || static_cast<int>(text.size()) < length) {
        text.remove_prefix(1);
        return U'?';
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
    // leaving 2; the next bytes make it 0x82 and then 0x20AC, the euro sign.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte goes, so C3 41 decodes as '?' and then 'A'.
            text.remove_prefix(1);
            return U'?';
        }
        code = (code << 6) | (next & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return code;
}

// A failed load is stored as null too, so a bad file is read and logged once, and later calls
// return nullptr at once. Loaded fonts stay until the program exits.
const Font* Shared(const char* path) {
    static std::unordered_map<std::string, std::unique_ptr<Font>> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        found = loaded.emplace(path, Font::Load(path)).first;
    }
    return found->second.get();
}

}  // namespace

// Defined where Info is complete, which deleting it requires.
Font::~Font() = default;

const Font* Font::Regular() {
    return Shared(kRegularPath);
}

const Font* Font::Bold() {
    return Shared(kBoldPath);
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::unique_ptr<Font> font(new Font());
    font->info = std::make_unique<Info>();
    std::ifstream in(path, std::ios::binary);
    font->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stb_truetype keeps a pointer into these bytes and does not copy them, so `file` must stay
    // unchanged for as long as the font is used.
    if (font->file.empty() || !stbtt_InitFont(&font->info->font, font->file.data(), 0)) {
        Log::Error("Font '" + path + "' cannot be read as a TrueType font; no text");
        return nullptr;
    }
    // One em: measures come out as fractions of the font size.
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info->font, 1.f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info->font, &ascent, &descent, &lineGap);
    font->ascent = static_cast<float>(ascent) * font->scale;
    font->descent = static_cast<float>(descent) * font->scale;
    font->lineGap = static_cast<float>(lineGap) * font->scale;
    return font;
}

// Each entry is a first codepoint and a count: {0x20, 0x5F} ends at 0x7E, and 0x7F is not covered.
const std::vector<Font::Range>& Font::Ranges() {
    // ASCII, Latin-1, dashes and quotes, bullet and ellipsis, euro.
    static const std::vector<Range> ranges = {
        {0x20, 0x5F},   {0xA0, 0x60},   {0x2013, 0x02}, {0x2018, 0x06},
        {0x2022, 0x01}, {0x2026, 0x01}, {0x20AC, 0x01},
    };
    return ranges;
}

bool Font::Covers(char32_t codepoint) {
    for (const Range& range : Ranges()) {
        if (codepoint >= static_cast<char32_t>(range.first) &&
            codepoint < static_cast<char32_t>(range.first + range.count)) {
            return true;
        }
    }
    return false;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string codes;
    while (!utf8.empty()) {
        codes.push_back(NextCodepoint(utf8));
    }
    return codes;
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Glyph index 0 means the font lacks the character. A space passes without the lookup, as it
    // has nothing to draw.
    return codepoint == U' ' || stbtt_FindGlyphIndex(&info->font, static_cast<int>(codepoint)) != 0;
}

char32_t Font::Drawn(char32_t codepoint) const {
    return Covers(codepoint) && HasGlyph(codepoint) ? codepoint : U'?';
}

float Font::Advance(char32_t codepoint) const {
    const char32_t drawn = Drawn(codepoint);
    // Cached under the drawn codepoint, so all replaced characters share the entry for '?'.
    if (const auto found = advances.find(drawn); found != advances.end()) {
        return found->second;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info->font, static_cast<int>(drawn), &advance, &bearing);
    return advances[drawn] = static_cast<float>(advance) * scale;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(
               &info->font, static_cast<int>(Drawn(left)), static_cast<int>(Drawn(right)))) *
           scale;
}

// Kerning applies between neighbours only, so the last codepoint adds just its advance and empty
// text is 0 wide. A result of 2.5 means 50 pixels at a font size of 20.
float Font::Width(std::u32string_view codes) const {
    float width = 0.f;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        width += Advance(codes[i]);
        if (i + 1 < codes.size()) {
            width += Kerning(codes[i], codes[i + 1]);
        }
    }
    return width;
}

}  // namespace engine
