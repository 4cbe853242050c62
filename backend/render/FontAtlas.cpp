/*
 * Bakes the font's character ranges into a single alpha picture and records where each glyph
 * landed. Load does all the work: stb_truetype packs and rasterises, then the results are turned
 * into y-up offsets, texture coordinates and advances taken from the engine's font. After that the
 * atlas does not change, and Find and Kerning are plain lookups.
 */
#include "backend/render/FontAtlas.h"

#include <stb_truetype.h>

#include "engine/io/Log.h"
#include "engine/ui/Font.h"

namespace backend {

namespace {

constexpr int kAtlasSize = 1024;

}  // namespace

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const engine::Font& metrics, float emPixels) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->metrics = &metrics;
    atlas->emPixels = emPixels;
    atlas->ascent = metrics.Ascent() * emPixels;
    atlas->descent = metrics.Descent() * emPixels;
    atlas->lineGap = metrics.LineGap() * emPixels;

    std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
    const auto& wanted = engine::Font::Ranges();
    const int rangeCount = static_cast<int>(wanted.size());
    // The packer writes through pointers into these arrays, so each is sized before its data() is
    // taken and not resized afterwards.
    std::vector<std::vector<stbtt_packedchar>> packed(wanted.size());
    std::vector<stbtt_pack_range> ranges(wanted.size());
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        packed[r].resize(static_cast<std::size_t>(wanted[r].count));
        // STBTT_POINT_SIZE makes the size mean pixels per em, matching the metrics scaled by
        // emPixels; a plain value would mean ascent-to-descent height. The null list selects
        // consecutive codepoints from `first`.
        ranges[r] = {STBTT_POINT_SIZE(emPixels),
                     wanted[r].first,
                     nullptr,
                     wanted[r].count,
                     packed[r].data(),
                     0,
                     0};
    }
    stbtt_pack_context context;
    // Padding keeps neighbours out of each other's filtered edges, mipmaps included.
    stbtt_PackBegin(&context, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);
    stbtt_PackSetSkipMissingCodepoints(&context, 1);
    const int ok =
        stbtt_PackFontRanges(&context, metrics.File().data(), 0, ranges.data(), rangeCount);
    stbtt_PackEnd(&context);
    // Loading carries on. An entry the packer left unwritten is still all zero and becomes an
    // empty quad that keeps its advance.
    if (!ok) {
        engine::Log::Warning("Font atlas: not every character fits");
    }

    const float texel = 1.f / kAtlasSize;
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        for (int i = 0; i < wanted[r].count; ++i) {
            const auto codepoint = static_cast<char32_t>(wanted[r].first + i);
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            if (!metrics.HasGlyph(codepoint)) {
                // Leaving the character out of the map makes Find return the fallback.
                continue;
            }
            // The advance is the measured one, so drawn text is exactly as wide as measured.
            atlas->glyphs[codepoint] = {{c.xoff, -c.yoff2},
                                        {c.xoff2, -c.yoff},
                                        {c.x0 * texel, c.y0 * texel},
                                        {c.x1 * texel, c.y1 * texel},
                                        metrics.Advance(codepoint) * emPixels};
        }
    }
    // Without a '?' in the font the fallback stays zeroed, drawing nothing and not moving the pen.
    if (const auto question = atlas->glyphs.find(U'?'); question != atlas->glyphs.end()) {
        atlas->fallback = question->second;
    }
    atlas->width = kAtlasSize;
    atlas->height = kAtlasSize;
    // Colour is white even where coverage is 0, so filtering at glyph edges does not pull in a
    // dark fringe.
    atlas->pixels.assign(coverage.size() * 4, 255);
    for (std::size_t p = 0; p < coverage.size(); ++p) {
        atlas->pixels[p * 4 + 3] = coverage[p];
    }
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    const auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : fallback;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    // Read from the font on each call, in em units, and scaled to baked pixels like the advances.
    return metrics->Kerning(left, right) * emPixels;
}

}  // namespace backend
