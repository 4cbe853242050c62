#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace backend {

// The part of the world a view-projection shows, to leave out what cannot reach the screen.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // Whether a box of the given centre and half size, placed by the model matrix, may show.
    // Loose for turned boxes (it tests the world-aligned box around them), never culling what
    // shows.
    bool MayShow(const glm::vec3& centre, const glm::vec3& halfSize, const glm::mat4& model) const;

private:
    // Six planes, inward, as (normal, offset) in world space.
    std::array<glm::vec4, 6> planes{};
};

}  // namespace backend
