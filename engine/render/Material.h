#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// How a surface looks: a flat colour, lit by the scene's light unless emissive. An alpha
// below 1 makes the surface see-through (drawn after the solid ones, far to near).
class Material : public Object {
public:
    explicit Material(std::string name = "Material", const glm::vec4& colour = glm::vec4(1.f),
                      bool emissive = false)
        : Object(std::move(name)), colour(colour), emissive(emissive) {}

    glm::vec4 colour;
    // Shown at full colour regardless of the light: glows, muzzle flashes, markers.
    bool emissive;

    bool IsTransparent() const { return colour.a < 1.f; }
};

}  // namespace engine
