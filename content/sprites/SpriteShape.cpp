/*
 * Builds shapes as closures that return a signed distance, each paired with a box that bounds its
 * inside. Basic shapes compute the distance directly; combinations capture copies of their
 * operands' functions and combine or re-sample the results, so a shape stays valid after its
 * operands are gone. Whoever changes a distance must keep the box large enough and must not let
 * the value change faster than the point moves. Star is made through Polygon, and unions also use
 * the boxes to skip parts.
 */
#include "content/sprites/SpriteShape.h"

#include "content/sprites/SpriteMath.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <numbers>

// The distance functions run for every pixel near an edge, in debug builds too, so they are
// written on plain floats rather than through vector operators.

using namespace content::spritemath;

namespace content {

namespace {

// How far (x, y) is from a box, zero inside it.
float BoxGap(float x, float y, glm::vec2 low, glm::vec2 high) {
    // On each axis at most one of the two differences is positive for a proper box, and the zero
    // covers points between the sides.
    const float dx = MaxOf(MaxOf(low.x - x, x - high.x), 0.f);
    const float dy = MaxOf(MaxOf(low.y - y, y - high.y), 0.f);
    return Length(dx, dy);
}

glm::vec2 RotatedAround(glm::vec2 point, glm::vec2 pivot, float cosine, float sine) {
    const float x = point.x - pivot.x;
    const float y = point.y - pivot.y;
    return {pivot.x + x * cosine - y * sine, pivot.y + x * sine + y * cosine};
}

}  // namespace

SpriteShape::SpriteShape(Distance distance, glm::vec2 min, glm::vec2 max)
    : distance(std::move(distance)), min(min), max(max) {}

SpriteShape SpriteShape::Disc(glm::vec2 centre, float radius) {
    return SpriteShape([=](glm::vec2 p) { return Length(p.x - centre.x, p.y - centre.y) - radius; },
                       centre - radius, centre + radius);
}

SpriteShape SpriteShape::Ellipse(glm::vec2 centre, glm::vec2 radii) {
    // Scaling the unit circle's distance by the short radius keeps it a lower bound.
    const float shortRadius = std::min(radii.x, radii.y);
    return SpriteShape(
        [=](glm::vec2 p) {
            // Radii 4 and 2 with a point 6 to the right of the centre give (1.5 - 1) * 2 = 1,
            // while the real distance is 2. The outline is still exact, because the value is zero
            // there.
            return (Length((p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y) - 1.f) *
                   shortRadius;
        },
        centre - radii, centre + radii);
}

SpriteShape SpriteShape::Ring(glm::vec2 centre, float radius, float width) {
    const float half = width * 0.5f;
    return SpriteShape(
        [=](glm::vec2 p) {
            // For radius 10 and width 2, a point 12 from the centre gives 2 - 1 = 1, outside, and
            // one at 9.5 gives 0.5 - 1 = -0.5, inside the band.
            return std::fabs(Length(p.x - centre.x, p.y - centre.y) - radius) - half;
        },
        centre - (radius + half), centre + (radius + half));
}

SpriteShape SpriteShape::Box(glm::vec2 min, glm::vec2 max, float cornerRadius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // A corner cannot be rounder than half the shorter side, or `inner` would turn negative. A 10
    // by 4 box asked for radius 5 gets 2.
    const float radius = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
    const glm::vec2 inner = half - radius;
    return SpriteShape(
        [=](glm::vec2 p) {
            const float qx = std::fabs(p.x - centre.x) - inner.x;
            const float qy = std::fabs(p.y - centre.y) - inner.y;
            // The first term measures outside the inner box, the second is the negative depth
            // inside it, and one of them is zero. Subtracting the radius then rounds the corners:
            // with half size (5, 2) and radius 1, the sharp corner gives 1.414 - 1 = 0.414, so it
            // lies outside.
            return Length(MaxOf(qx, 0.f), MaxOf(qy, 0.f)) + MinOf(MaxOf(qx, qy), 0.f) - radius;
        },
        min, max);
}

SpriteShape SpriteShape::Line(glm::vec2 from, glm::vec2 to, float width) {
    const float half = width * 0.5f;
    const float ax = to.x - from.x;
    const float ay = to.y - from.y;
    // The floor avoids dividing by zero when both ends coincide; `t` is then 0 and the line
    // becomes a disc.
    const float inverseLength = 1.f / std::max(ax * ax + ay * ay, 1e-12f);
    return SpriteShape(
        [=](glm::vec2 p) {
            const float px = p.x - from.x;
            const float py = p.y - from.y;
            // The position of the nearest point along the line. Clamping it to the ends is what
            // makes them round.
            const float t = Clamp((px * ax + py * ay) * inverseLength, 0.f, 1.f);
            return Length(px - ax * t, py - ay * t) - half;
        },
        glm::min(from, to) - half, glm::max(from, to) + half);
}

SpriteShape SpriteShape::Polygon(std::vector<glm::vec2> points) {
    if (points.size() < 3) {
        // The largest float everywhere means no point is inside, so nothing gets painted.
        constexpr float far = std::numeric_limits<float>::max();
        return SpriteShape([](glm::vec2) { return far; }, glm::vec2(0.f), glm::vec2(0.f));
    }
    glm::vec2 low = points.front();
    glm::vec2 high = points.front();
    for (const glm::vec2& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    struct Edge {
        float x, y, dx, dy, inverseLength;
    };
    std::vector<Edge> edges;
    // `j` trails `i` and starts at the last point, so the first edge closes the outline. Each edge
    // starts at point `i` and runs back to the one before it.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const float dx = points[j].x - points[i].x;
        const float dy = points[j].y - points[i].y;
        edges.push_back(
            {points[i].x, points[i].y, dx, dy, 1.f / std::max(dx * dx + dy * dy, 1e-12f)});
    }
    return SpriteShape(
        [edges = std::move(edges)](glm::vec2 p) {
            float nearest = 3.4e38f;
            bool inside = false;
            const Edge* edge = edges.data();
            for (const Edge* end = edge + edges.size(); edge != end; ++edge) {
                const float wx = p.x - edge->x;
                const float wy = p.y - edge->y;
                const float t =
                    Clamp((wx * edge->dx + wy * edge->dy) * edge->inverseLength, 0.f, 1.f);
                const float gx = wx - edge->dx * t;
                const float gy = wy - edge->dy * t;
                // Squared distances are compared so that a single square root after the loop is
                // enough.
                nearest = MinOf(nearest, gx * gx + gy * gy);
                // Crossing count along +x decides inside, so the winding does not matter.
                const bool above = p.y >= edge->y;
                const bool below = p.y < edge->y + edge->dy;
                const bool left = edge->dx * wy > edge->dy * wx;
                // Both tests include one end of the edge and leave out the other, so a corner
                // shared by two edges is not counted twice when the ray passes through it.
                // Horizontal edges never count.
                if ((above && below && left) || (!above && !below && !left)) {
                    inside = !inside;
                }
            }
            const float distance = std::sqrt(nearest);
            return inside ? -distance : distance;
        },
        low, high);
}

SpriteShape SpriteShape::Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                              float degrees) {
    std::vector<glm::vec2> corners;
    // Tips and notches alternate, so five tips make ten corners, 36 degrees apart. Fewer than two
    // tips are raised to two.
    const int count = std::max(points, 2) * 2;
    for (int i = 0; i < count; ++i) {
        // The quarter turn taken off puts the first tip at the top, since y points down.
        const float angle = glm::radians(degrees) - std::numbers::pi_v<float> * 0.5f +
                            std::numbers::pi_v<float> * static_cast<float>(i) / (count / 2);
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

SpriteShape SpriteShape::Grown(float by) const {
    // Shrinking leaves the box as it was, which is larger than needed but still holds the shape.
    const float outward = std::max(by, 0.f);
    return SpriteShape([inner = distance, by](glm::vec2 p) { return inner(p) - by; }, min - outward,
                       max + outward);
}

SpriteShape SpriteShape::Plus(const SpriteShape& other) const {
    // Unions are kept flat so a silhouette of many parts costs one loop, not a deep chain.
    auto parts = std::make_shared<std::vector<SpriteShape>>();
    for (const SpriteShape* shape : {this, &other}) {
        if (shape->unionParts) {
            parts->insert(parts->end(), shape->unionParts->begin(), shape->unionParts->end());
        } else {
            parts->push_back(*shape);
        }
    }
    SpriteShape joined(
        [parts = std::shared_ptr<const std::vector<SpriteShape>>(parts)](glm::vec2 p) {
            // Outside its box a part is at least as far as the box, so it is only asked when
            // its box is nearer than the best so far; taking the larger of the two outside
            // the box keeps the union continuous whichever way it goes.
            float best = 3.4e38f;
            for (const SpriteShape& part : *parts) {
                const float gap = BoxGap(p.x, p.y, part.min, part.max);
                // A point within the box has a gap of zero and must be asked, because its distance
                // may be negative. With a best of 3, a part whose box is 5 away is skipped.
                if (gap > 0.f && gap >= best) {
                    continue;
                }
                const float distance = part.distance(p);
                // An ellipse may report 1 where its box is already 2 away; the larger value is the
                // closer bound.
                best = MinOf(best, gap > 0.f ? MaxOf(distance, gap) : distance);
            }
            return best;
        },
        glm::min(min, other.min), glm::max(max, other.max));
    // The closure and the shape share one list, which a later Plus copies from. The other
    // operations do not pass it on, so a moved or grown union joins as a single part.
    joined.unionParts = std::move(parts);
    return joined;
}

// Negating a distance swaps inside and outside, so a point 3 deep in this shape and 1 deep in the
// other gives max(-3, 1) = 1, outside. Cutting never enlarges the shape, so its own box still
// fits.
SpriteShape SpriteShape::Minus(const SpriteShape& other) const {
    return SpriteShape(
        [a = distance, b = other.distance](glm::vec2 p) { return MaxOf(a(p), -b(p)); }, min, max);
}

SpriteShape SpriteShape::Within(const SpriteShape& other) const {
    // A point is inside only when both distances are negative, so the overlap of the two boxes is
    // enough. Boxes that do not meet give a minimum above the maximum.
    return SpriteShape(
        [a = distance, b = other.distance](glm::vec2 p) { return MaxOf(a(p), b(p)); },
        glm::max(min, other.min), glm::min(max, other.max));
}

SpriteShape SpriteShape::Moved(glm::vec2 by) const {
    return SpriteShape(
        [inner = distance, by](glm::vec2 p) { return inner(glm::vec2(p.x - by.x, p.y - by.y)); },
        min + by, max + by);
}

SpriteShape SpriteShape::Rotated(glm::vec2 pivot, float degrees) const {
    const float cosine = std::cos(glm::radians(degrees));
    const float sine = std::sin(glm::radians(degrees));
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    // All four corners are needed, as any of them can become the outermost. The new box can be
    // loose: a disc of radius 1 turned by 45 degrees about its centre gets a half width of about
    // 1.41, and further turns widen it again.
    for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
        const glm::vec2 turned = RotatedAround(corner, pivot, cosine, sine);
        low = glm::min(low, turned);
        high = glm::max(high, turned);
    }
    // Sampling the unturned shape at the point turned back.
    return SpriteShape([inner = distance, pivot, cosine, sine](
                           glm::vec2 p) { return inner(RotatedAround(p, pivot, cosine, -sine)); },
                       low, high);
}

}  // namespace content
