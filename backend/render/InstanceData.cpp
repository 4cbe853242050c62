/*
 * Describes the instance layout to GL: EnableAttributes sets up a vertex array, then
 * PointAttributes aims it at a run of instances and must be called again when the run starts
 * elsewhere.
 */
#include "backend/render/InstanceData.h"

#include <GLES3/gl3.h>

namespace backend {

namespace {

// With a buffer bound, GL takes this pointer as a byte offset. Instances are 96 bytes, so colour
// (at 64) of instance 3 lies at 352.
const void* Offset(std::size_t first, std::size_t field) {
    return reinterpret_cast<const void*>(first * sizeof(InstanceData) + field);
}

}  // namespace

void InstanceData::EnableAttributes() {
    for (GLuint slot = kModel; slot <= kEmissive; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
}

void InstanceData::PointAttributes(std::size_t first) {
    constexpr GLsizei stride = sizeof(InstanceData);
    // A mat4 attribute takes four consecutive slots, one vec4 column each, 16 bytes apart.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(first, offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(first, offsetof(InstanceData, colour)));
    glVertexAttribPointer(kEmissive, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(first, offsetof(InstanceData, emissive)));
}

}  // namespace backend
