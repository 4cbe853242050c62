/*
 * Builds the primitive meshes on first request and holds the checked path by which geometry enters
 * a mesh. Each build function feeds rectangles, revolved profiles or discs to a MeshBuilder, whose
 * Build passes the collected lists to SetGeometry. The static accessors keep the result in a
 * function-local static, so later calls return the same instance.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/io/Log.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr int kRoundSegments = 16;
constexpr int kHemisphereRings = 6;

// A quarter circle of profile points from the equator (0 degrees) towards a pole, around a
// centre at height `centerY`; `direction` is +1 for the upper half and -1 for the lower.
void AppendHemisphere(std::vector<MeshBuilder::ProfilePoint>& profile, float radius, float centerY,
                      float direction) {
    for (int ring = 0; ring <= kHemisphereRings; ++ring) {
        // The lower half counts its steps down from 6 to 0 and the upper half up from 0 to 6, so
        // both append points from bottom to top, the order AddRevolution needs for outward faces.
        const int step = direction > 0 ? ring : kHemisphereRings - ring;
        const float angle = glm::radians(90.f) * static_cast<float>(step) / kHemisphereRings;
        // The cosine of a rounded 90 degrees need not be exactly 0, and AddRevolution recognises a
        // pole by its radius, so the last step is set to 0 outright.
        const float out = step == kHemisphereRings ? 0.f : glm::cos(angle);
        const float up = glm::sin(angle) * direction;
        profile.push_back({radius * out, centerY + radius * up, out, up});
    }
}

std::shared_ptr<Mesh> BuildCube() {
    MeshBuilder builder;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // u and v follow the face axis cyclically, so cross(u, v) points along it: for a = 0, Y x Z =
    // X. Swapping them for the opposite face gives -X.
    for (int a = 0; a < 3; ++a) {
        const glm::vec3 normal = axes[a] * 0.5f;
        const glm::vec3 u = axes[(a + 1) % 3] * 0.5f;
        const glm::vec3 v = axes[(a + 2) % 3] * 0.5f;
        builder.AddRectangle(normal, u, v);
        builder.AddRectangle(-normal, v, u);
    }
    return builder.Build("Cube");
}

std::shared_ptr<Mesh> BuildSphere() {
    std::vector<MeshBuilder::ProfilePoint> profile;
    AppendHemisphere(profile, 0.5f, 0.f, -1.f);
    profile.pop_back();  // the equator is the first ring of the upper half too
    AppendHemisphere(profile, 0.5f, 0.f, 1.f);
    MeshBuilder builder;
    builder.AddRevolution(profile, kRoundSegments);
    return builder.Build("Sphere");
}

std::shared_ptr<Mesh> BuildCapsule() {
    std::vector<MeshBuilder::ProfilePoint> profile;
    AppendHemisphere(profile, 0.5f, -0.5f, -1.f);
    // Both equators stay, at heights -0.5 and 0.5: the band between them is the straight side.
    AppendHemisphere(profile, 0.5f, 0.5f, 1.f);
    MeshBuilder builder;
    builder.AddRevolution(profile, kRoundSegments);
    return builder.Build("Capsule");
}

std::shared_ptr<Mesh> BuildCylinder() {
    MeshBuilder builder;
    builder.AddRevolution({{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, kRoundSegments);
    // The discs bring rim vertices of their own with vertical normals, so the edge to the side
    // stays sharp.
    builder.AddDisc(0.5f, 1.f, true, kRoundSegments);
    builder.AddDisc(0.5f, -1.f, false, kRoundSegments);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> BuildPlane() {
    MeshBuilder builder;
    builder.AddRectangle(glm::vec3(0.f), {0.f, 0.f, 5.f}, {5.f, 0.f, 0.f});
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
    MeshBuilder builder;
    builder.AddRectangle(glm::vec3(0.f), {0.f, 0.5f, 0.f}, {0.5f, 0.f, 0.f});
    return builder.Build("Quad");
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Cube() {
    static const std::shared_ptr<const Mesh> mesh = BuildCube();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Sphere() {
    static const std::shared_ptr<const Mesh> mesh = BuildSphere();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Cylinder() {
    static const std::shared_ptr<const Mesh> mesh = BuildCylinder();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Capsule() {
    static const std::shared_ptr<const Mesh> mesh = BuildCapsule();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
    static const std::shared_ptr<const Mesh> mesh = BuildPlane();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    static const std::shared_ptr<const Mesh> mesh = BuildQuad();
    return mesh;
}

// Both checks run before a member is touched, so a rejected call leaves lists, bounds and version
// as they were. Two empty lists pass and give a zero box.
bool Mesh::SetGeometry(std::vector<Vertex> newVertices, std::vector<std::uint32_t> newIndices) {
    if (newIndices.size() % 3 != 0) {
        Log::Error("Mesh '" + Name() + "': " + std::to_string(newIndices.size()) +
                   " indices do not make whole triangles; geometry left unchanged");
        return false;
    }
    for (std::uint32_t index : newIndices) {
        if (index >= newVertices.size()) {
            Log::Error("Mesh '" + Name() + "': index " + std::to_string(index) + " but only " +
                       std::to_string(newVertices.size()) + " vertices; geometry left unchanged");
            return false;
        }
    }
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    bounds = {};
    if (!vertices.empty()) {
        // The box starts at a real vertex because starting at zero would pull the origin in:
        // vertices with x from 2 to 4 must give a minimum of 2, not 0.
        bounds = {vertices.front().position, vertices.front().position};
        for (const Vertex& vertex : vertices) {
            bounds.min = glm::min(bounds.min, vertex.position);
            bounds.max = glm::max(bounds.max, vertex.position);
        }
    }
    ++version;
    return true;
}

}  // namespace engine
