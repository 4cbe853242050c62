#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace backend {

class FontAtlas;

// Places the characters of a text in a rectangle: lines break at '\n' and, where a line would
// run past the rectangle's width, between words (a single word wider than the rectangle keeps
// its line and overhangs). Lines that do not fit the height are still drawn. Invalid UTF-8
// bytes show as '?'.
class TextLayout {
public:
    struct Quad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };

    // The rectangle is given by its lower-left corner and size, y up, in the same units as
    // `fontSize` (the em size). `align` is where the text block sits: x 0 left, 0.5 centre,
    // 1 right; y 0 bottom, 0.5 middle, 1 top. Without `wrap`, lines break only at '\n'.
    // Quads are appended to `out`.
    static void Layout(const FontAtlas& font, std::string_view utf8, float fontSize,
                       glm::vec2 rectMin, glm::vec2 rectSize, glm::vec2 align, bool wrap,
                       std::vector<Quad>& out);
};

}  // namespace backend
