/*
 * Turns simple shapes into indexed triangles. Each shape method appends its own vertices and then
 * triangles that refer to them by index, so several shapes can be combined before Build moves
 * everything into a new mesh. Winding matters throughout: a triangle's corner order must agree
 * with its normals, or the visible side gets culled.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

// The normal may have any length except zero, which cannot be normalised. The returned index stays
// valid until Build empties the lists.
std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::AddRectangle(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
    const glm::vec3 normal = glm::cross(u, v);
    const std::uint32_t a = AddVertex(center - u - v, normal);
    const std::uint32_t b = AddVertex(center + u - v, normal);
    const std::uint32_t c = AddVertex(center + u + v, normal);
    const std::uint32_t d = AddVertex(center - u + v, normal);
    // Both triangles share the diagonal a-c and wind the same way: cross(b - a, c - a) is 4 *
    // cross(u, v), so they face along the normal.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddRevolution(const std::vector<ProfilePoint>& profile, int segments) {
    // Indices are offset by what the builder already holds, so a revolution can follow other
    // shapes.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const auto count = static_cast<std::uint32_t>(segments);
    for (const ProfilePoint& point : profile) {
        for (int s = 0; s < segments; ++s) {
            // Angle 0 faces +Z and grows towards +X, so (around, up) makes an outward face.
            const float angle = glm::radians(360.f) * static_cast<float>(s) / segments;
            const glm::vec3 out{glm::sin(angle), 0.f, glm::cos(angle)};
            AddVertex(out * point.radius + glm::vec3(0.f, point.y, 0.f),
                      out * point.normalOut + glm::vec3(0.f, point.normalUp, 0.f));
        }
    }
    // Written as ring + 1 < size so that an empty profile ends the loop at once; size - 1 would
    // wrap around.
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t s = 0; s < count; ++s) {
            const std::uint32_t a = first + ring * count + s;
            // The last segment wraps to the ring's first vertex. With first 0, 16 segments, ring 1
            // and s = 15, the corners are a = 31, b = 16, c = 32, d = 47.
            const std::uint32_t b = first + ring * count + (s + 1) % count;
            const std::uint32_t c = b + count;
            const std::uint32_t d = a + count;
            // At a pole the ring has shrunk to a point and one half of the quad is empty.
            if (profile[ring].radius > 0.f) {
                AddTriangle(a, b, c);
            }
            // At an upper pole c and d coincide and a, b, c fills the band alone; at a lower pole
            // a and b coincide and a, c, d does.
            if (profile[ring + 1].radius > 0.f) {
                AddTriangle(a, c, d);
            }
        }
    }
}

void MeshBuilder::AddDisc(float radius, float y, bool facingUp, int segments) {
    const glm::vec3 normal{0.f, facingUp ? 1.f : -1.f, 0.f};
    const std::uint32_t center = AddVertex({0.f, y, 0.f}, normal);
    for (int s = 0; s < segments; ++s) {
        const float angle = glm::radians(360.f) * static_cast<float>(s) / segments;
        AddVertex({glm::sin(angle) * radius, y, glm::cos(angle) * radius}, normal);
    }
    const auto count = static_cast<std::uint32_t>(segments);
    for (std::uint32_t s = 0; s < count; ++s) {
        const std::uint32_t here = center + 1 + s;
        const std::uint32_t next = center + 1 + (s + 1) % count;
        // Rim angles grow from +Z towards +X, and Z x X is +Y, so centre, here, next faces up; the
        // reverse order faces down.
        if (facingUp) {
            AddTriangle(center, here, next);
        } else {
            AddTriangle(center, next, here);
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    // Leaves the builder empty, so the next mesh starts again at index 0.
    vertices.clear();
    indices.clear();
    return mesh;
}

}  // namespace engine
