#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "backend/render/FontAtlas.h"
#include "backend/render/TextLayout.h"
#include "engine/io/LogCapture.h"
#include "engine/ui/Font.h"

namespace backend {
namespace {

struct Extent {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (const engine::Font* metrics = engine::Font::Regular()) {
            font = FontAtlas::Load(*metrics).release();
        }
    }
    static void TearDownTestSuite() { delete font; }

    void SetUp() override { ASSERT_NE(font, nullptr) << "the DejaVu font is a dependency"; }

    std::vector<TextLayout::Quad> Lay(std::string_view text, float size, glm::vec2 rectSize,
                                      glm::vec2 align, glm::vec2 rectMin = {0, 0}) {
        std::vector<TextLayout::Quad> quads;
        TextLayout::Layout(*font, text, size, rectMin, rectSize, align, true, quads);
        return quads;
    }

    static Extent Bounds(const std::vector<TextLayout::Quad>& quads) {
        Extent extent;
        for (const auto& quad : quads) {
            extent.min = glm::min(extent.min, quad.min);
            extent.max = glm::max(extent.max, quad.max);
        }
        return extent;
    }

    // Glyph tops within a line differ by far less than a line's height, so each jump of more
    // than half a line between sorted tops starts a new line.
    static int LineCount(const std::vector<TextLayout::Quad>& quads, float lineHeight) {
        std::vector<float> tops;
        for (const auto& quad : quads) {
            tops.push_back(quad.max.y);
        }
        std::sort(tops.begin(), tops.end());
        int lines = tops.empty() ? 0 : 1;
        for (std::size_t i = 1; i < tops.size(); ++i) {
            lines += tops[i] - tops[i - 1] > lineHeight * 0.5f;
        }
        return lines;
    }

    static inline FontAtlas* font = nullptr;
};

struct AlignCase {
    const char* what;
    glm::vec2 align;
    // Where the block's centre should be, as a fraction of the free room in the rectangle.
    glm::vec2 expected;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    const AlignCase cases[] = {
        {"upper left", {0, 1}, {0, 1}},        {"middle centre", {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"lower right", {1, 0}, {1, 0}},       {"upper right", {1, 1}, {1, 1}},
        {"middle left", {0, 0.5f}, {0, 0.5f}},
    };
    const glm::vec2 rectMin{100, 200};
    const glm::vec2 rectSize{600, 300};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Extent ink = Bounds(Lay("Hello", 40, rectSize, c.align, rectMin));
        const glm::vec2 inkSize = ink.max - ink.min;
        // The ink sits inside the line box, a few pixels off at most (side bearings, descent).
        const glm::vec2 freeRoom = rectSize - inkSize;
        const glm::vec2 centre = (ink.min + ink.max) * 0.5f - rectMin - inkSize * 0.5f;
        EXPECT_NEAR(centre.x, freeRoom.x * c.expected.x, 6.f);
        EXPECT_NEAR(centre.y, freeRoom.y * c.expected.y, 12.f);
        EXPECT_GE(ink.min.x, rectMin.x - 1.f);
        EXPECT_LE(ink.max.x, rectMin.x + rectSize.x + 1.f);
    }
}

TEST_F(TextLayoutTest, SizeScalesTheWholeText) {
    const Extent small = Bounds(Lay("Score 120", 20, {1000, 100}, {0, 0}));
    const Extent large = Bounds(Lay("Score 120", 60, {1000, 100}, {0, 0}));
    const glm::vec2 smallSize = small.max - small.min;
    const glm::vec2 largeSize = large.max - large.min;
    EXPECT_NEAR(largeSize.x / smallSize.x, 3.f, 0.05f);
    EXPECT_NEAR(largeSize.y / smallSize.y, 3.f, 0.05f);
}

TEST_F(TextLayoutTest, LongTextWrapsBetweenWordsInsideTheWidth) {
    const float width = 200;
    const auto quads = Lay("tap and drag to steer the gun", 30, {width, 400}, {0, 1});
    EXPECT_GE(LineCount(quads, 30 * 1.16f), 3);
    const Extent ink = Bounds(quads);
    EXPECT_LE(ink.max.x, width + 1.f);
    // No character is dropped except the spaces where lines broke.
    EXPECT_EQ(quads.size(), std::string_view("tapanddragtosteerthegun").size());
}

TEST_F(TextLayoutTest, NewlinesBreakAndAWordWiderThanTheLineOverhangs) {
    EXPECT_EQ(LineCount(Lay("one\ntwo\nthree", 30, {1000, 400}, {0, 1}), 30 * 1.16f), 3);
    const auto quads = Lay("Unbreakable", 40, {50, 100}, {0, 1});
    EXPECT_EQ(LineCount(quads, 40 * 1.16f), 1);
    EXPECT_GT(Bounds(quads).max.x, 50.f);
}

TEST_F(TextLayoutTest, UnknownAndBrokenCharactersShowAsQuestionMarks) {
    const auto question = Lay("?", 30, {1000, 100}, {0, 0});
    ASSERT_EQ(question.size(), 1u);
    // A lone continuation byte, a truncated sequence, and a character the atlas lacks.
    for (std::string_view text : {"\x80", "\xE2\x82", "\xE4\xB8\xAD"}) {
        const auto quads = Lay(text, 30, {1000, 100}, {0, 0});
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].uvMin, question[0].uvMin);
    }
    // Accented Latin and the euro sign are in the atlas.
    const auto euro = Lay("\xE2\x82\xAC", 30, {1000, 100}, {0, 0});
    ASSERT_EQ(euro.size(), 1u);
    EXPECT_NE(euro[0].uvMin, question[0].uvMin);
}

TEST_F(TextLayoutTest, TextMeasuredByTheEngineIsDrawnInsideTheWidthItMeasured) {
    // Best fit sizes text headless from the engine's measures; the drawn glyphs must agree.
    const engine::Font& metrics = *engine::Font::Regular();
    for (std::string_view words : {"1000009", "-10.8", "+100.0", "1.234568E+07", "AVATAR Wo"}) {
        SCOPED_TRACE(words);
        const float width = metrics.Width(engine::Font::Decode(words));
        const float size = std::floor(160.f / width);
        const Extent ink = Bounds(Lay(words, size, {160, 200}, {0.5f, 0.5f}));
        EXPECT_GE(ink.min.x, -0.5f);
        EXPECT_LE(ink.max.x, 160.5f);
        // Nothing is lost to a wrap either.
        EXPECT_EQ(LineCount(Lay(words, size, {160, 200}, {0.5f, 0.5f}), size * 1.16f), 1);
    }
}

TEST(FontAtlasTest, MissingFontIsLoggedAndGivesNoAtlas) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace backend
