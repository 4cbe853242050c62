#include "backend/render/ViewFrustum.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace backend {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // Each plane from the rows of the matrix: w + x, w - x, w + y, w - y, w + z, w - z.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        planes[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
}

bool ViewFrustum::MayShow(const glm::vec3& centre, const glm::vec3& halfSize,
                          const glm::mat4& model) const {
    const glm::vec3 placed(model * glm::vec4(centre, 1.f));
    const glm::vec3 reach = glm::abs(glm::vec3(model[0])) * halfSize.x +
                            glm::abs(glm::vec3(model[1])) * halfSize.y +
                            glm::abs(glm::vec3(model[2])) * halfSize.z;
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The box's reach along the normal against its centre's distance, both scaled by the
        // normal's length, so neither needs a square root.
        if (glm::dot(normal, placed) + plane.w < -glm::dot(reach, glm::abs(normal))) {
            return false;
        }
    }
    return true;
}

}  // namespace backend
