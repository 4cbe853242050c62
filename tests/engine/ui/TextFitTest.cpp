#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class TextFitTest : public uitest::UiTestScene {
protected:
    void SetUp() override { ASSERT_NE(Font::Bold(), nullptr) << "the DejaVu font is a dependency"; }

    Text& Label(const std::string& words, glm::vec2 box, int size, int minimum = 10) {
        RectTransform& rect = MakeBox("Label", canvas.GetTransform(), {500, 500}, box);
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.text = words;
        text.bold = true;
        text.fontSize = size;
        text.minFontSize = minimum;
        text.bestFit = true;
        return text;
    }

    static float WidthAt(const Text& text, int size) {
        return Font::Bold()->Width(Font::Decode(text.text)) * static_cast<float>(size);
    }

    Canvas& canvas = MakeCanvas("Canvas");
};

TEST_F(TextFitTest, ValuesOfAnyLengthGetTheLargestSizeThatFitsTheWidth) {
    // Money, gate values and a float's scientific form in a price-sized box.
    for (const char* words : {"1000009", "-10.8", "+100.0", "1.234568E+07", "100000000000"}) {
        SCOPED_TRACE(words);
        const Text& text = Label(words, {160, 80}, 60, 4);
        const int size = text.DrawnFontSize();
        EXPECT_LT(size, 60);
        EXPECT_LE(WidthAt(text, size), 160.f);
        EXPECT_GT(WidthAt(text, size + 1), 160.f);
    }
}

TEST_F(TextFitTest, ShortTextKeepsItsSizeAndTheLimitsHold) {
    // Fits as it is: the font size is the largest it gets.
    EXPECT_EQ(Label("7", {400, 200}, 60).DrawnFontSize(), 60);
    // A box too low shrinks it as well: the line's height must fit.
    const int low = Label("7", {400, 30}, 60).DrawnFontSize();
    EXPECT_LT(low, 30);
    EXPECT_GT(low, 20);
    // Below the smallest size it stays at that size and overhangs.
    EXPECT_EQ(Label("a very long line that cannot fit", {40, 80}, 60, 24).DrawnFontSize(), 24);
    // Lines break only where the text says, and the widest one decides.
    const Text& lines = Label("INCREASE X2\nPower", {400, 200}, 60);
    EXPECT_EQ(lines.DrawnFontSize(), Label("INCREASE X2", {400, 200}, 60).DrawnFontSize());
    Text& plain = Label("1000009", {60, 80}, 60);
    plain.bestFit = false;
    EXPECT_EQ(plain.DrawnFontSize(), 60);
}

TEST_F(TextFitTest, TheFitFollowsTheTextAndTheBox) {
    Text& text = Label("9", {200, 80}, 50);
    EXPECT_EQ(text.DrawnFontSize(), 50);
    text.text = "999999999";
    const int longer = text.DrawnFontSize();
    EXPECT_LT(longer, 50);
    text.GetRectTransform()->SetSizeDelta({400, 80});
    EXPECT_GT(text.DrawnFontSize(), longer);
}

}  // namespace
}  // namespace engine
