/*
 * Collects boxes and rods as triangles in one MeshBuilder, which Build turns into a single mesh.
 * Box and Rod return the object itself, so calls can be chained, and they bake position and
 * rotation into the vertices.
 */
#include "content/models/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <iterator>

#include "engine/core/Transform.h"

namespace content {

using namespace engine;

ShapeMesh& ShapeMesh::Box(const glm::vec3& center, const glm::vec3& size,
                          const glm::vec3& eulerDegrees) {
    // The half edges are turned before the faces are laid out, so all six faces follow the same
    // rotation about the centre.
    const glm::quat turn = Transform::EulerToQuaternion(eulerDegrees);
    const glm::vec3 x = turn * glm::vec3(size.x * 0.5f, 0.f, 0.f);
    const glm::vec3 y = turn * glm::vec3(0.f, size.y * 0.5f, 0.f);
    const glm::vec3 z = turn * glm::vec3(0.f, 0.f, size.z * 0.5f);
    // Each face's two half edges are ordered so that their cross product points outwards.
    builder.AddRectangle(center + x, y, z);
    builder.AddRectangle(center - x, z, y);
    builder.AddRectangle(center + y, z, x);
    builder.AddRectangle(center - y, x, z);
    builder.AddRectangle(center + z, x, y);
    builder.AddRectangle(center - z, y, x);
    return *this;
}

ShapeMesh& ShapeMesh::Rod(const glm::vec3& center, const glm::vec3& axis, float length,
                          float radius, int segments) {
    const glm::vec3 along = glm::normalize(axis);
    // The helper must not be nearly parallel to the axis, or the cross product shrinks towards
    // zero and cannot be normalized. An axis along Y therefore takes X as its helper.
    const glm::vec3 helper =
        std::abs(along.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    // (p, q, along) is right-handed, which makes the windings below face outwards.
    const glm::vec3 p = glm::normalize(glm::cross(along, helper));
    const glm::vec3 q = glm::cross(along, p);
    const glm::vec3 top = center + along * (length * 0.5f);
    const glm::vec3 bottom = center - along * (length * 0.5f);
    const std::uint32_t topCenter = builder.AddVertex(top, along);
    const std::uint32_t bottomCenter = builder.AddVertex(bottom, -along);
    std::uint32_t previous[4] = {};
    std::uint32_t first[4] = {};
    // Runs one step past the last segment to close the tube with the first ring's own vertices.
    // With 14 segments that makes 14 * 4 + 2 = 58 vertices and 14 * 4 = 56 triangles.
    for (int s = 0; s <= segments; ++s) {
        // Bottom and top of the side, then top and bottom of the caps. The positions repeat
        // because side and caps need different normals to keep a sharp rim.
        std::uint32_t ring[4];
        if (s == segments) {
            std::copy(std::begin(first), std::end(first), std::begin(ring));
        } else {
            const float angle = glm::radians(360.f) * static_cast<float>(s) / segments;
            const glm::vec3 out = p * std::cos(angle) + q * std::sin(angle);
            ring[0] = builder.AddVertex(bottom + out * radius, out);
            ring[1] = builder.AddVertex(top + out * radius, out);
            ring[2] = builder.AddVertex(top + out * radius, along);
            ring[3] = builder.AddVertex(bottom + out * radius, -along);
        }
        if (s == 0) {
            std::copy(std::begin(ring), std::end(ring), std::begin(first));
        } else {
            builder.AddTriangle(previous[0], ring[0], ring[1]);
            builder.AddTriangle(previous[0], ring[1], previous[1]);
            builder.AddTriangle(topCenter, previous[2], ring[2]);
            builder.AddTriangle(bottomCenter, ring[3], previous[3]);
        }
        std::copy(std::begin(ring), std::end(ring), std::begin(previous));
    }
    return *this;
}

std::shared_ptr<Mesh> ShapeMesh::Build(std::string name) {
    return builder.Build(std::move(name));
}

}  // namespace content
