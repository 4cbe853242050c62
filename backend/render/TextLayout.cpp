#include "backend/render/TextLayout.h"

#include <algorithm>

#include "backend/render/FontAtlas.h"

namespace backend {

namespace {

// One codepoint from the front of `text`, which it consumes; '?' for a broken sequence.
char32_t NextCodepoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || static_cast<int>(text.size()) < length) {
        text.remove_prefix(1);
        return U'?';
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return U'?';
        }
        code = (code << 6) | (next & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return code;
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codes;
    while (!text.empty()) {
        codes.push_back(NextCodepoint(text));
    }
    return codes;
}

struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

class LineBreaker {
public:
    LineBreaker(const FontAtlas& font, const std::vector<char32_t>& codes, float scale)
        : font(font), codes(codes), scale(scale) {}

    float Width(std::size_t begin, std::size_t end) const {
        float width = 0.f;
        for (std::size_t i = begin; i < end; ++i) {
            width += font.Find(codes[i]).advance * scale;
            if (i + 1 < end) {
                width += font.Kerning(codes[i], codes[i + 1]) * scale;
            }
        }
        return width;
    }

    std::vector<Line> Break(float maxWidth) const {
        std::vector<Line> lines;
        std::size_t start = 0;
        while (start <= codes.size()) {
            std::size_t end = start;
            while (end < codes.size() && codes[end] != U'\n') {
                ++end;
            }
            Wrap(start, end, maxWidth, lines);
            start = end + 1;
        }
        return lines;
    }

private:
    // Splits [begin, end) at spaces so each line fits maxWidth where a break allows it.
    void Wrap(std::size_t begin, std::size_t end, float maxWidth, std::vector<Line>& lines) const {
        while (true) {
            std::size_t cut = end;
            while (Width(begin, cut) > maxWidth) {
                std::size_t space = cut;
                while (space > begin && codes[space - 1] != U' ') {
                    --space;
                }
                if (space <= begin + 1) {
                    break;  // one word wider than the line
                }
                cut = space - 1;
            }
            lines.push_back({begin, cut, Width(begin, cut)});
            if (cut >= end) {
                return;
            }
            begin = cut + 1;
        }
    }

    const FontAtlas& font;
    const std::vector<char32_t>& codes;
    float scale;
};

}  // namespace

void TextLayout::Layout(const FontAtlas& font, std::string_view utf8, float fontSize,
                        glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 align,
                        std::vector<Quad>& out) {
    if (utf8.empty() || fontSize <= 0.f) {
        return;
    }
    const float scale = fontSize / font.EmPixels();
    const std::vector<char32_t> codes = Decode(utf8);
    const LineBreaker breaker(font, codes, scale);
    const std::vector<Line> lines = breaker.Break(rectSize.x);
    const float ascent = font.Ascent() * scale;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale;
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight +
                              (font.Ascent() - font.Descent()) * scale;
    const float blockTop = rectMin.y + blockHeight + (rectSize.y - blockHeight) * align.y;
    float baseline = blockTop - ascent;
    for (const Line& line : lines) {
        float pen = rectMin.x + (rectSize.x - line.width) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& glyph = font.Find(codes[i]);
            if (glyph.offsetMax.x > glyph.offsetMin.x) {
                const glm::vec2 origin{pen, baseline};
                out.push_back({origin + glyph.offsetMin * scale, origin + glyph.offsetMax * scale,
                               glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance * scale;
            if (i + 1 < line.end) {
                pen += font.Kerning(codes[i], codes[i + 1]) * scale;
            }
        }
        baseline -= lineHeight;
    }
}

}  // namespace backend
