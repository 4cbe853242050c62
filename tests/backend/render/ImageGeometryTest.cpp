#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "backend/render/ImageGeometry.h"

namespace backend {
namespace {

using Method = engine::Image::FillMethod;
using Type = engine::Image::Type;

// Area of a fan around its first point, signed: positive when it turns counter-clockwise.
float FanArea(const std::vector<glm::vec2>& fan) {
    float area = 0.f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0];
        const glm::vec2 b = fan[i + 1] - fan[0];
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return area;
}

// Radial fills sweep angles of the picture's own square, so their area is proportional to the
// fill at every eighth (a corner or an edge's middle); the cases stay on those.
struct FillCase {
    const char* what;
    Method method;
    int origin;
    bool clockwise;
    float amount;
    // A point that must be covered and one that must not (none when outside the rectangle).
    glm::vec2 covered;
    glm::vec2 uncovered;
};

// A 200 x 100 rectangle from (10, 20): centre (110, 70).
const engine::Rect kRect{10, 20, 200, 100};

const FillCase kFills[] = {
    {"bar from the left", Method::Horizontal, 0, true, 0.25f, {15, 70}, {100, 70}},
    {"bar from the right", Method::Horizontal, 1, true, 0.25f, {205, 70}, {100, 70}},
    {"bar from the bottom", Method::Vertical, 0, true, 0.3f, {110, 25}, {110, 110}},
    {"bar from the top", Method::Vertical, 1, true, 0.3f, {110, 115}, {110, 30}},
    // Clockwise from the bottom a quarter turn reaches the left side.
    {"radial quarter clockwise from bottom",
     Method::Radial360,
     0,
     true,
     0.25f,
     {60, 40},
     {160, 40}},
    {"radial quarter anticlockwise from bottom",
     Method::Radial360,
     0,
     false,
     0.25f,
     {160, 40},
     {60, 40}},
    {"radial half clockwise from top", Method::Radial360, 2, true, 0.5f, {180, 70}, {40, 70}},
    {"radial three quarters from the right",
     Method::Radial360,
     1,
     false,
     0.75f,
     {160, 100},
     {160, 40}},
    {"radial seven eighths from the left", Method::Radial360, 3, true, 0.875f, {200, 30}, {15, 60}},
    {"radial full", Method::Radial360, 0, true, 1.f, {12, 22}, {-1, -1}},
};

bool FanCovers(const std::vector<glm::vec2>& fan, glm::vec2 p) {
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[0], b = fan[i], c = fan[i + 1];
        const auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

TEST(ImageGeometryTest, FilledShareHasItsAreaAndStartsAtItsOrigin) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.what);
        std::vector<glm::vec2> fan;
        ImageGeometry::Outline(kRect, Type::Filled, c.method, c.origin, c.clockwise, c.amount, fan);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_NEAR(std::abs(FanArea(fan)), 200.f * 100.f * c.amount, 1.f);
        EXPECT_TRUE(FanCovers(fan, c.covered));
        EXPECT_FALSE(FanCovers(fan, c.uncovered));
        for (const glm::vec2& p : fan) {
            EXPECT_GE(p.x, kRect.x - 1e-3f);
            EXPECT_LE(p.x, kRect.x + kRect.width + 1e-3f);
            EXPECT_GE(p.y, kRect.y - 1e-3f);
            EXPECT_LE(p.y, kRect.y + kRect.height + 1e-3f);
        }
    }
}

TEST(ImageGeometryTest, SimpleImagesIgnoreTheFillAndEmptyFillsDrawNothing) {
    std::vector<glm::vec2> fan;
    ImageGeometry::Outline(kRect, Type::Simple, Method::Horizontal, 0, true, 0.f, fan);
    EXPECT_NEAR(std::abs(FanArea(fan)), 200.f * 100.f, 1e-2f);
    fan.clear();
    ImageGeometry::Outline(kRect, Type::Filled, Method::Radial360, 0, true, 0.f, fan);
    EXPECT_TRUE(fan.empty());
}

}  // namespace
}  // namespace backend
