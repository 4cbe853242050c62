#include <gtest/gtest.h>

#include "backend/render/Viewport.h"

namespace backend {
namespace {

TEST(ViewportTest, ThePortraitGameKeepsItsShapeCentredWithBars) {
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
        {300, 960, {0, 213, 300, 533}},     // narrow: bars above and below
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
