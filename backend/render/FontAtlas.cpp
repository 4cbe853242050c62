#include "backend/render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/io/Log.h"

namespace backend {

namespace {

constexpr int kAtlasSize = 1024;

struct CharacterRange {
    int first;
    int count;
};

// ASCII, Latin-1, dashes and quotes, bullet and ellipsis, euro.
constexpr CharacterRange kRanges[] = {
    {0x20, 0x5F},   {0xA0, 0x60},   {0x2013, 0x02}, {0x2018, 0x06},
    {0x2022, 0x01}, {0x2026, 0x01}, {0x20AC, 0x01},
};

}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1.f;
};

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float emPixels) {
    std::ifstream in(path, std::ios::binary);
    auto font = std::make_unique<Font>();
    font->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->file.empty() || !stbtt_InitFont(&font->info, font->file.data(), 0)) {
        engine::Log::Error("Font '" + path + "' cannot be read as a TrueType font; no text");
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->emPixels = emPixels;
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, emPixels);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    atlas->ascent = static_cast<float>(ascent) * font->scale;
    atlas->descent = static_cast<float>(descent) * font->scale;
    atlas->lineGap = static_cast<float>(lineGap) * font->scale;

    std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
    constexpr int kRangeCount = static_cast<int>(std::size(kRanges));
    std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
    std::vector<stbtt_pack_range> ranges(kRangeCount);
    for (int r = 0; r < kRangeCount; ++r) {
        packed[r].resize(static_cast<std::size_t>(kRanges[r].count));
        ranges[r] = {STBTT_POINT_SIZE(emPixels),
                     kRanges[r].first,
                     nullptr,
                     kRanges[r].count,
                     packed[r].data(),
                     0,
                     0};
    }
    stbtt_pack_context context;
    // Padding keeps neighbours out of each other's filtered edges, mipmaps included.
    stbtt_PackBegin(&context, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);
    stbtt_PackSetSkipMissingCodepoints(&context, 1);
    const int ok = stbtt_PackFontRanges(&context, font->file.data(), 0, ranges.data(), kRangeCount);
    stbtt_PackEnd(&context);
    if (!ok) {
        engine::Log::Warning("Font '" + path + "': not every character fits the atlas");
    }

    const float texel = 1.f / kAtlasSize;
    for (int r = 0; r < kRangeCount; ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            if (c.x1 <= c.x0 && c.xadvance == 0.f) {
                continue;  // not in the font
            }
            atlas->glyphs[static_cast<char32_t>(kRanges[r].first + i)] = {
                {c.xoff, -c.yoff2},
                {c.xoff2, -c.yoff},
                {c.x0 * texel, c.y0 * texel},
                {c.x1 * texel, c.y1 * texel},
                c.xadvance};
        }
    }
    if (const auto question = atlas->glyphs.find(U'?'); question != atlas->glyphs.end()) {
        atlas->fallback = question->second;
    }
    atlas->width = kAtlasSize;
    atlas->height = kAtlasSize;
    atlas->pixels.assign(coverage.size() * 4, 255);
    for (std::size_t p = 0; p < coverage.size(); ++p) {
        atlas->pixels[p * 4 + 3] = coverage[p];
    }
    atlas->font = std::move(font);
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    const auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : fallback;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&font->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           font->scale;
}

}  // namespace backend
