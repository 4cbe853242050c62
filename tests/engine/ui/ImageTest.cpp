/*
 * Checks how an Image limits its fill, fits its sprite into its rectangle and behaves without a
 * RectTransform, and how a Sprite guards its pixel data. The image tests share a 200 x 100 box on
 * a canvas; the sprite test needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/io/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// The members build on each other in the order of declaration: canvas, then box, then image.
class ImageTest : public uitest::UiTestScene {
protected:
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeBox("Icon", canvas.GetTransform(), {300, 300}, {200, 100});
    Image& image = rect.GetGameObject().AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float set, expected;
    } cases[] = {{0.35f, 0.35f}, {0.f, 0.f}, {1.f, 1.f}, {-0.2f, 0.f},
                 {1.5f, 1.f},    {nan, 0.f}, {inf, 1.f}, {-inf, 0.f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.expected) << "set " << c.set;
    }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteCentredInTheRectangle) {
    image.sprite = std::make_shared<Sprite>("Coin", glm::vec2(64, 64));
    uitest::ExpectNear(image.DrawnRect(), {-100, -50, 200, 100}, "stretched");
    image.preserveAspect = true;
    // The smaller of the two scales wins: min(200 / 64, 100 / 64) = 1.5625 makes the square 100 x
    // 100, centred from -50.
    uitest::ExpectNear(image.DrawnRect(), {-50, -50, 100, 100}, "square in a wide box");
    image.sprite = std::make_shared<Sprite>("Bar", glm::vec2(400, 50));
    // min(200 / 400, 100 / 50) = 0.5 gives 200 x 25, so it starts 12.5 below the centre.
    uitest::ExpectNear(image.DrawnRect(), {-100, -12.5f, 200, 25}, "wide in a less wide box");
}

TEST_F(ImageTest, UiPartsOnAPlainTransformAreReportedAndIgnored) {
    LogCapture log;
    GameObject& plain = GameObject::Create("Plain", &canvas.GetTransform());
    plain.AddComponent<Canvas>();
    plain.AddComponent<Image>();
    // One error for the Canvas and one for the Image.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Plain' needs a RectTransform"));
    std::vector<Graphic*> drawn;
    canvas.CollectGraphics(drawn);
    EXPECT_EQ(drawn, std::vector<Graphic*>{&image}) << "not drawn";
    EXPECT_EQ(EventSystem::Current().Raycast({300, 300}), &image) << "not hit";
}

TEST(SpriteTest, PixelsMustMatchTheirSizeAndEveryChangeCounts) {
    LogCapture log;
    // A 2 x 2 picture takes four bytes per pixel, 16 in all, so 15 are refused while the size is
    // kept.
    Sprite bad("Bad", 2, 2, std::vector<std::uint8_t>(15, 255));
    EXPECT_FALSE(bad.HasPixels());
    EXPECT_EQ(bad.Size(), glm::vec2(2, 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad"));

    Sprite sprite("Dot", 1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(sprite.HasPixels());
    const auto first = sprite.Version();
    // Asking for editable pixels raises the version, so a change written through them can be
    // noticed.
    sprite.EditPixels()[0] = 9;
    EXPECT_EQ(sprite.Pixels()[0], 9);
    EXPECT_GT(sprite.Version(), first);
    const auto second = sprite.Version();
    sprite.SetPixels(2, 1, std::vector<std::uint8_t>(8, 0));
    EXPECT_GT(sprite.Version(), second);
    EXPECT_EQ(sprite.Size(), glm::vec2(2, 1));
    // 3 x 3 would need 36 bytes and gets none, so the 2 x 1 picture set before stays.
    sprite.SetPixels(3, 3, {});
    EXPECT_EQ(sprite.PixelWidth(), 2) << "a bad replacement keeps the picture";
}

}  // namespace
}  // namespace engine
