#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace content {

// One mesh made of several boxes and rods, so a model part of one colour (a gun's shell, its
// dark fittings) is one renderer whatever its shape, and a material change recolours all of
// it at once.
class ShapeMesh {
public:
    // A box of `size` around `center`, turned by `eulerDegrees` (Z, then X, then Y).
    ShapeMesh& Box(const glm::vec3& center, const glm::vec3& size,
                   const glm::vec3& eulerDegrees = glm::vec3(0.f));
    // A closed cylinder of `length` along `axis` (any length but zero), centred on `center`.
    ShapeMesh& Rod(const glm::vec3& center, const glm::vec3& axis, float length, float radius,
                   int segments = 14);

    std::shared_ptr<engine::Mesh> Build(std::string name);

private:
    engine::MeshBuilder builder;
};

}  // namespace content
