#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Write(const Ref<Text>& label, std::string value) {
    if (Text* widget = label.Get()) {
        widget->text = std::move(value);
    }
}

const Font* Text::Face() const {
    return bold ? Font::Bold() : Font::Regular();
}

int Text::DrawnFontSize() const {
    const RectTransform* rect = GetRectTransform();
    const Font* face = Face();
    if (!bestFit || !rect || !face || text.empty()) {
        return fontSize;
    }
    const Rect area = rect->GetRect();
    // Drawn every frame, changed seldom: measure only what changed.
    if (lastFit.text != text || lastFit.size != area.Size() || lastFit.face != face ||
        lastFit.fontSize != fontSize || lastFit.minFontSize != minFontSize) {
        lastFit = {text, area.Size(), face, fontSize, minFontSize, Measure(*face, area)};
    }
    return lastFit.drawn;
}

int Text::Measure(const Font& face, const Rect& area) const {
    // Every measure grows in proportion to the size, so one measure at one em gives the size.
    const std::u32string codes = Font::Decode(text);
    float widest = 0.f;
    int lines = 1;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= codes.size(); ++end) {
        if (end == codes.size() || codes[end] == U'\n') {
            widest =
                std::max(widest, face.Width(std::u32string_view(codes).substr(start, end - start)));
            lines += end < codes.size();
            start = end + 1;
        }
    }
    const float lineHeight = face.Ascent() - face.Descent();
    const float blockHeight =
        static_cast<float>(lines) * lineHeight + static_cast<float>(lines - 1) * face.LineGap();
    float fit = static_cast<float>(fontSize);
    if (widest > 0.f) {
        fit = std::min(fit, area.width / widest);
    }
    fit = std::min(fit, area.height / blockHeight);
    // A hair of slack so a size that fits exactly is not lost to rounding.
    const int fitted = static_cast<int>(std::floor(fit + 1e-4f));
    return std::max(std::min(fitted, fontSize), std::min(minFontSize, fontSize));
}

}  // namespace engine
