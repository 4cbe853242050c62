/*
 * Checks the signed distances that shapes report, negative inside and positive outside. One table
 * of shapes and points serves two tests, first for the distance itself and then for the bounding
 * box. The last test takes random pairs of points on a compound shape and checks that distance
 * never changes faster than position, a property the canvas depends on.
 */
#include "content/sprites/SpriteShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

using content::SpriteShape;
using V = glm::vec2;

namespace {

struct DistanceCase {
    std::string name;
    SpriteShape shape;
    V point;
    float distance;
};

// Exact distances, signed negative inside, for every primitive and combination.
std::vector<DistanceCase> DistanceCases() {
    const SpriteShape square = SpriteShape::Box({0, 0}, {10, 10});
    // An L: concave, listed anticlockwise in y-down space.
    const SpriteShape ell =
        SpriteShape::Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 8}, {2, 8}, {2, 0}});
    // A union takes the smallest distance, so at (9, 5), one deep in the square and three deep in
    // the other box, the answer is -3. An intersection takes the largest: -1 and -2 give -1.
    // Subtracting flips the sign of the removed shape, so two deep in the disc becomes 2 outside.
    // The ellipse is the inexact one: the true distance is 2 and the expected bound is 1.
    return {
        {"disc inside", SpriteShape::Disc({5, 5}, 3.f), {5, 5}, -3.f},
        {"disc outside", SpriteShape::Disc({5, 5}, 3.f), {5, 10}, 2.f},
        {"ellipse on its long axis is a lower bound",
         SpriteShape::Ellipse({0, 0}, {4.f, 2.f}),
         {6, 0},
         1.f},
        {"ring centre line", SpriteShape::Ring({0, 0}, 5.f, 2.f), {5, 0}, -1.f},
        {"ring hole", SpriteShape::Ring({0, 0}, 5.f, 2.f), {0, 0}, 4.f},
        {"box side", square, {15, 5}, 5.f},
        {"box corner", square, {13, 14}, 5.f},
        {"box inside", square, {5, 2}, -2.f},
        {"rounded box corner",
         SpriteShape::Box({0, 0}, {10, 10}, 2.f),
         {-1, -1},
         std::sqrt(18.f) - 2.f},
        {"line end cap", SpriteShape::Line({0, 0}, {10, 0}, 2.f), {13, 4}, 4.f},
        {"line middle", SpriteShape::Line({0, 0}, {10, 0}, 2.f), {5, 0}, -1.f},
        {"polygon in its notch", ell, {6, 4}, 4.f},
        {"polygon inside the arm", ell, {1, 4}, -1.f},
        {"polygon other winding",
         SpriteShape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
         {5, 4},
         -4.f},
        {"too few points is empty",
         SpriteShape::Polygon({{0, 0}, {1, 1}}),
         {0, 0},
         std::numeric_limits<float>::max()},
        {"grown", square.Grown(2.f), {15, 5}, 3.f},
        {"shrunk", square.Grown(-2.f), {5, 5}, -3.f},
        {"union nearest part", square.Plus(SpriteShape::Disc({30, 5}, 2.f)), {24, 5}, 4.f},
        {"union deep in the overlap", square.Plus(SpriteShape::Box({2, 2}, {20, 8})), {9, 5}, -3.f},
        {"minus in the hole", square.Minus(SpriteShape::Disc({5, 5}, 2.f)), {5, 5}, 2.f},
        {"within", square.Within(SpriteShape::Disc({10, 5}, 3.f)), {9, 5}, -1.f},
        {"moved", square.Moved({10, 0}), {25, 5}, 5.f},
        {"rotated quarter turn",
         SpriteShape::Box({0, -1}, {10, 1}).Rotated({0, 0}, 90.f),
         {0, 15},
         5.f},
    };
}

TEST(SpriteShapeTest, DistancesAreExactWhereTheShapeAllowsIt) {
    for (const DistanceCase& c : DistanceCases()) {
        const float distance = c.shape.DistanceAt(c.point);
        // The relative part of the tolerance is there for the empty polygon, whose distance is the
        // largest float. For a distance of 5 the whole allowance is 0.00015.
        EXPECT_NEAR(distance, c.distance, std::abs(c.distance) * 1e-5f + 1e-4f) << c.name;
    }
}

TEST(SpriteShapeTest, BoundsHoldEveryInsidePoint) {
    for (const DistanceCase& c : DistanceCases()) {
        const V low = c.shape.Min();
        const V high = c.shape.Max();
        // The grid extends past each shape in the table, so a box that is too small is caught on
        // any side. Halves are exact in floating point, so the loop lands on 40. A box that is too
        // large passes, and the empty polygon has no inside points to test.
        for (float y = -20.f; y <= 40.f; y += 0.5f) {
            for (float x = -20.f; x <= 40.f; x += 0.5f) {
                if (c.shape.DistanceAt({x, y}) < 0.f) {
                    ASSERT_TRUE(x >= low.x && x <= high.x && y >= low.y && y <= high.y)
                        << c.name << " at " << x << ", " << y;
                }
            }
        }
    }
}

// The canvas judges whole blocks from one distance, which is only sound when no shape's
// distance changes faster than the distance moved; the union's shortcuts must keep that.
TEST(SpriteShapeTest, DistancesNeverChangeFasterThanThePointMoves) {
    // Mixes unions, a subtraction, a rotation and the inexact ellipse, since the limit has to
    // survive combining and not just hold for single shapes.
    const SpriteShape pieces =
        SpriteShape::Star({20, 20}, 15.f, 6.f, 5)
            .Plus(SpriteShape::Box({0, 30}, {40, 36}, 2.f))
            .Plus(SpriteShape::Ellipse({10, 10}, {8.f, 3.f}))
            .Plus(SpriteShape::Ring({30, 10}, 6.f, 2.f).Minus(SpriteShape::Box({30, 0}, {40, 20})))
            .Rotated({20, 20}, 30.f);
    // The fixed seed makes a failing pair come up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-10.f, 50.f);
    std::uniform_real_distribution<float> step(-2.f, 2.f);
    for (int i = 0; i < 20000; ++i) {
        const V from(coordinate(random), coordinate(random));
        const V to = from + V(step(random), step(random));
        const float change = std::abs(pieces.DistanceAt(to) - pieces.DistanceAt(from));
        // A move of (1.2, 1.6) is 2 long, so the distance may change by at most 2.0021. The small
        // margin covers float rounding, including moves close to zero length.
        ASSERT_LE(change, glm::length(to - from) * 1.001f + 1e-4f)
            << "from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
    }
}

}  // namespace
