#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace content {

// A 2D shape given by its signed distance (negative inside) in drawing units, y pointing down.
// Every shape and combination keeps the distance 1-Lipschitz, which lets the canvas judge a
// whole block of pixels from its centre and anti-alias edges from the distance alone.
class SpriteShape {
public:
    using Distance = std::function<float(glm::vec2)>;

    static SpriteShape Disc(glm::vec2 centre, float radius);
    static SpriteShape Ellipse(glm::vec2 centre, glm::vec2 radii);
    // A circle's outline `width` thick, centred on `radius`.
    static SpriteShape Ring(glm::vec2 centre, float radius, float width);
    static SpriteShape Box(glm::vec2 min, glm::vec2 max, float cornerRadius = 0.f);
    // A thick line with round ends.
    static SpriteShape Line(glm::vec2 from, glm::vec2 to, float width);
    // Any simple polygon, either winding; fewer than three points make an empty shape.
    static SpriteShape Polygon(std::vector<glm::vec2> points);
    // A star with `points` tips; the first tip points up, turned by `degrees` clockwise.
    static SpriteShape Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                            float degrees = 0.f);

    // Grows the outline by `by` (shrinks when negative); grown corners come out round.
    SpriteShape Grown(float by) const;
    SpriteShape Plus(const SpriteShape& other) const;
    SpriteShape Minus(const SpriteShape& other) const;
    SpriteShape Within(const SpriteShape& other) const;
    SpriteShape Moved(glm::vec2 by) const;
    // Turned clockwise (y points down) about `pivot`.
    SpriteShape Rotated(glm::vec2 pivot, float degrees) const;

    float DistanceAt(glm::vec2 point) const { return distance(point); }
    // A box holding every point inside the shape.
    glm::vec2 Min() const { return min; }
    glm::vec2 Max() const { return max; }

private:
    SpriteShape(Distance distance, glm::vec2 min, glm::vec2 max);

    Distance distance;
    glm::vec2 min;
    glm::vec2 max;
    // For a union, the shapes it joins.
    std::shared_ptr<const std::vector<SpriteShape>> unionParts;
};

}  // namespace content
