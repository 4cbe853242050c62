#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size. A rectangle with a negative
// width or height contains nothing.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    static Rect MinMax(const glm::vec2& min, const glm::vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Lower edges inclusive, upper edges exclusive, so two rectangles that touch never both
    // claim the point on their shared edge.
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
