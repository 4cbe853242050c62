/*
 * Turns UTF-8 text into positioned glyph quads. Layout decodes the text, has LineBreaker cut it
 * into index ranges with measured widths, then walks those ranges with a pen, from the top
 * baseline down. Measuring and placing add up the same advances and kerning, so a line's alignment
 * matches what is drawn.
 */
#include "backend/render/TextLayout.h"

#include <optional>
#include <string>

#include "backend/render/FontAtlas.h"
#include "engine/ui/Font.h"

namespace backend {

namespace {

// A half-open range of character indices; the newline or space that ended the line is outside it.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

class LineBreaker {
public:
    LineBreaker(const FontAtlas& font, const std::u32string& codes, float scale)
        : font(font), codes(codes), scale(scale) {}

    float Width(std::size_t begin, std::size_t end) const {
        float width = 0.f;
        for (std::size_t i = begin; i < end; ++i) {
            width += font.Find(codes[i]).advance * scale;
            // Kerning counts only between two characters of the same range, so a pair split by a
            // line break adds nothing.
            if (i + 1 < end) {
                width += font.Kerning(codes[i], codes[i + 1]) * scale;
            }
        }
        return width;
    }

    // Without a width, lines break only at '\n'.
    std::vector<Line> Break(std::optional<float> maxWidth) const {
        std::vector<Line> lines;
        std::size_t start = 0;
        // The <= lets a final newline open one more, empty line: "a\n" gives [0, 1) and [2, 2). It
        // also means there is at least one line, which the block height relies on.
        while (start <= codes.size()) {
            std::size_t end = start;
            while (end < codes.size() && codes[end] != U'\n') {
                ++end;
            }
            if (maxWidth) {
                Wrap(start, end, *maxWidth, lines);
            } else {
                lines.push_back({start, end, Width(start, end)});
            }
            start = end + 1;
        }
        return lines;
    }

private:
    // Splits [begin, end) at spaces so each line fits maxWidth where a break allows it.
    void Wrap(std::size_t begin, std::size_t end, float maxWidth, std::vector<Line>& lines) const {
        // Each round starts with all that remains and moves the cut back one space at a time until
        // the line fits. For "aa bb cc" with room for five characters of equal width, the cut goes
        // from 8 to 5, giving "aa bb", and the next round starts at 6 with "cc".
        while (true) {
            std::size_t cut = end;
            while (Width(begin, cut) > maxWidth) {
                std::size_t space = cut;
                while (space > begin && codes[space - 1] != U' ') {
                    --space;
                }
                // Either no space was found or it is the line's first character; cutting there
                // would leave an empty line.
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
    const std::u32string& codes;
    float scale;
};

}  // namespace

void TextLayout::Layout(const FontAtlas& font, std::string_view utf8, float fontSize,
                        glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 align, bool wrap,
                        std::vector<Quad>& out) {
    if (utf8.empty() || fontSize <= 0.f) {
        return;
    }
    const float scale = fontSize / font.EmPixels();
    const std::u32string codes = engine::Font::Decode(utf8);
    const LineBreaker breaker(font, codes, scale);
    const std::vector<Line> lines =
        breaker.Break(wrap ? std::optional<float>(rectSize.x) : std::nullopt);
    const float ascent = font.Ascent() * scale;
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * scale;
    // The last line adds no gap below it: three lines with scaled ascent 8, descent -2 and gap 1
    // take 2 * 11 + 10 = 32.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight +
                              (font.Ascent() - font.Descent()) * scale;
    // At align.y 1 the block's top meets the rectangle's top, at 0 its bottom meets the bottom. A
    // block taller than the rectangle makes the difference negative and overhangs the opposite
    // edge.
    const float blockTop = rectMin.y + blockHeight + (rectSize.y - blockHeight) * align.y;
    float baseline = blockTop - ascent;
    for (const Line& line : lines) {
        float pen = rectMin.x + (rectSize.x - line.width) * align.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph& glyph = font.Find(codes[i]);
            // A glyph without width gives no quad but still moves the pen.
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
