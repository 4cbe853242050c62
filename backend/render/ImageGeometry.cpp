#include "backend/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace backend {

namespace {

// Where a ray from the centre of the unit square at `angle` leaves it, mapped onto `rect`. The
// sweep is measured on the square, as the picture's own coordinates see it, so a stretched
// image fills the same part of its picture as a square one.
glm::vec2 OnBoundary(const engine::Rect& rect, float angle) {
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return rect.Center() + direction * reach * rect.Size();
}

}  // namespace

void ImageGeometry::Outline(const engine::Rect& rect, engine::Image::Type type,
                            engine::Image::FillMethod method, int origin, bool clockwise,
                            float amount, std::vector<glm::vec2>& out) {
    using Method = engine::Image::FillMethod;
    if (type == engine::Image::Type::Simple) {
        Bar(rect, true, false, 1.f, out);
    } else if (amount <= 0.f) {
        return;
    } else if (method == Method::Radial360) {
        Radial(rect, origin, clockwise, amount, out);
    } else {
        Bar(rect, method == Method::Horizontal, origin == 1, amount, out);
    }
}

void ImageGeometry::Bar(const engine::Rect& rect, bool horizontal, bool fromFarEdge, float amount,
                        std::vector<glm::vec2>& out) {
    glm::vec2 min = rect.Min();
    glm::vec2 max = rect.Max();
    const int axis = horizontal ? 0 : 1;
    const float length = (max[axis] - min[axis]) * std::min(amount, 1.f);
    if (fromFarEdge) {
        min[axis] = max[axis] - length;
    } else {
        max[axis] = min[axis] + length;
    }
    out.insert(out.end(), {min, {min.x, max.y}, max, {max.x, min.y}});
}

void ImageGeometry::Radial(const engine::Rect& rect, int origin, bool clockwise, float amount,
                           std::vector<glm::vec2>& out) {
    // Origins 0..3 are bottom, right, top, left; with y up, clockwise turns the angle down.
    const float start = glm::radians(-90.f + 90.f * static_cast<float>(std::clamp(origin, 0, 3)));
    const float sweep = glm::radians(360.f) * std::min(amount, 1.f) * (clockwise ? -1.f : 1.f);
    out.push_back(rect.Center());
    out.push_back(OnBoundary(rect, start));
    // Every corner passed on the way: between corners the boundary is straight, so the fan's
    // triangles cover the swept part exactly.
    const float corners[4] = {glm::radians(45.f), glm::radians(135.f), glm::radians(225.f),
                              glm::radians(315.f)};
    const float turn = glm::radians(360.f);
    std::vector<float> passed;
    for (float corner : corners) {
        // Distance from the start to the corner, in the direction of the sweep.
        float along = clockwise ? start - corner : corner - start;
        along = std::fmod(std::fmod(along, turn) + turn, turn);
        if (along > 0.f && along < std::abs(sweep)) {
            passed.push_back(along);
        }
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) {
        out.push_back(OnBoundary(rect, start + (clockwise ? -along : along)));
    }
    out.push_back(OnBoundary(rect, start + sweep));
}

}  // namespace backend
