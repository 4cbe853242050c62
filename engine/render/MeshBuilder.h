#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Collects vertices and triangles for a mesh made in code. Surfaces of revolution turn a
// profile (bottom to top) around the Y axis, which gives spheres, capsules and cylinder sides.
class MeshBuilder {
public:
    // One point of a profile: distance from the axis, height, and the normal in the
    // (outwards, up) plane.
    struct ProfilePoint {
        float radius;
        float y;
        float normalOut;
        float normalUp;
    };

    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat rectangle centred on `center`, facing cross(u, v); u and v are half edges.
    void AddRectangle(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v);
    // Smooth surface through the profile rings; a ring of radius 0 closes it at a pole.
    void AddRevolution(const std::vector<ProfilePoint>& profile, int segments);
    // A flat disc at height y facing up (or down), for closing a cylinder.
    void AddDisc(float radius, float y, bool facingUp, int segments);

    std::shared_ptr<Mesh> Build(std::string name);

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
