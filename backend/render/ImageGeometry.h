#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace backend {

// The outline of the visible part of an image's rectangle: all of it for a simple image, the
// filled share for a filled one (bars grow from their origin edge, radial fills sweep around
// the centre from their origin side). Points come as a fan around the first one.
class ImageGeometry {
public:
    static void Outline(const engine::Rect& rect, engine::Image::Type type,
                        engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                        std::vector<glm::vec2>& out);

private:
    static void Bar(const engine::Rect& rect, bool horizontal, bool fromFarEdge, float amount,
                    std::vector<glm::vec2>& out);
    static void Radial(const engine::Rect& rect, int origin, bool clockwise, float amount,
                       std::vector<glm::vec2>& out);
};

}  // namespace backend
