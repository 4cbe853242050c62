#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace backend {

// One drawn copy of a mesh, as the instanced shaders read it from the per-frame buffer.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
    float emissive;
    float padding[3];

    // Attribute slots shared by the meshes' vertex arrays and the shaders.
    static constexpr unsigned int kPosition = 0;
    static constexpr unsigned int kNormal = 1;
    static constexpr unsigned int kModel = 2;  // four columns: 2..5
    static constexpr unsigned int kColour = 6;
    static constexpr unsigned int kEmissive = 7;

    // Switches the instance attributes on, advancing once per instance, in the bound vertex
    // array.
    static void EnableAttributes();
    // Points the instance attributes of the bound vertex array at the buffer bound to
    // GL_ARRAY_BUFFER, starting at instance `first` (ES 3.0 has no base instance).
    static void PointAttributes(std::size_t first);
};

}  // namespace backend
