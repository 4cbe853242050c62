#include <gtest/gtest.h>

#include "backend/render/Viewport.h"

namespace backend {
namespace {

TEST(ViewportTest, TallPhonesAreFilledOtherShapesKeepTheNearestOneCentred) {
    struct Case {
        int width, height;
        Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the game's own shape
        {1080, 1920, {0, 0, 1080, 1920}},   // a phone
        {541, 960, {0, 0, 541, 960}},       // a pixel off: no hairline bar
        {960, 540, {328, 0, 304, 540}},     // landscape: bars at the sides
        {1920, 1080, {656, 0, 608, 1080}},  // a desktop screen
        {390, 844, {0, 0, 390, 844}},       // 19.5:9, filled
        {360, 800, {0, 0, 360, 800}},       // 20:9, filled
        {1170, 2532, {0, 0, 1170, 2532}},   // a tall phone at its full resolution
        {400, 960, {0, 0, 400, 960}},       // 9:21.6, the tallest filled
        {400, 961, {0, 0, 400, 961}},       // a pixel past it: no hairline bar
        {300, 960, {0, 120, 300, 720}},     // narrower still: bars above and below
        {0, 0, {0, 0, 1, 1}},               // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Viewport view = Viewport::Fit(c.width, c.height);
        EXPECT_EQ(view.x, c.expected.x);
        EXPECT_EQ(view.y, c.expected.y);
        EXPECT_EQ(view.width, c.expected.width);
        EXPECT_EQ(view.height, c.expected.height);
    }
}

}  // namespace
}  // namespace backend
