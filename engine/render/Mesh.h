#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
};

// Triangle geometry built in code. A triangle's front is the side that
// cross(b - a, c - a) points to; the renderer culls the other side.
//
// The primitives are shared, read-only instances, so every object made from the same primitive
// lands in the same instanced draw. Sizes: cube 1 (edges), sphere 1 (diameter), cylinder and
// capsule 1 wide and 2 tall, plane 10 x 10 facing up, quad 1 x 1 facing -Z (towards a camera
// that looks down +Z).
class Mesh : public Object {
public:
    struct Bounds {
        glm::vec3 min{0.f};
        glm::vec3 max{0.f};
        glm::vec3 Center() const { return (min + max) * 0.5f; }
        glm::vec3 Size() const { return max - min; }
        glm::vec3 Extents() const { return (max - min) * 0.5f; }
    };

    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    static std::shared_ptr<const Mesh> Cube();
    static std::shared_ptr<const Mesh> Sphere();
    static std::shared_ptr<const Mesh> Cylinder();
    static std::shared_ptr<const Mesh> Capsule();
    static std::shared_ptr<const Mesh> Plane();
    static std::shared_ptr<const Mesh> Quad();

    // Replaces the geometry. Indices come in threes and must name existing vertices; anything
    // else is logged and the mesh keeps what it had.
    bool SetGeometry(std::vector<Vertex> newVertices, std::vector<std::uint32_t> newIndices);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    const Bounds& GetBounds() const { return bounds; }
    // Goes up with every change of geometry, so a GPU copy knows when it is stale.
    std::uint64_t Version() const { return version; }

private:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
    std::uint64_t version = 0;
};

}  // namespace engine
