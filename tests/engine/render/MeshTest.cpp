/*
 * Checks the built-in primitive meshes and how a mesh takes new geometry. The kPrimitives table
 * feeds two parameterised suites: PrimitiveTest runs on all six shapes and looks at size, normals
 * and winding, while ClosedPrimitiveTest runs on the leading closed ones and looks for holes. Each
 * test builds its mesh through the case's factory and walks the index list three entries at a
 * time. The plain tests at the end cover sharing of primitives, and SetGeometry on good and bad
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <tuple>

#include "engine/io/LogCapture.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The mesh is held as a factory, so it is made when a test runs and not while the static table is
// set up. A flat shape has 0 in size on its thin axis.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    glm::vec3 size;
    bool closed;
    // For open meshes, the side that faces out; closed ones face away from their centre.
    glm::vec3 facing;
};

// The closed shapes come first: the hole test takes the first kClosedCount.
constexpr int kClosedCount = 4;
// Order matters here as well as the closed flag: the flag only picks the outward direction, so a
// closed shape placed after the first kClosedCount rows gets no hole test.
const PrimitiveCase kPrimitives[] = {
    {"Cube", Mesh::Cube, {1, 1, 1}, true, {}},
    {"Sphere", Mesh::Sphere, {1, 1, 1}, true, {}},
    {"Cylinder", Mesh::Cylinder, {1, 2, 1}, true, {}},
    {"Capsule", Mesh::Capsule, {1, 2, 1}, true, {}},
    {"Plane", Mesh::Plane, {10, 0, 10}, false, {0, 1, 0}},
    {"Quad", Mesh::Quad, {1, 1, 0}, false, {0, 0, -1}},
};

using Key = std::tuple<long, long, long>;

// Snaps a position to a grid of 0.0001, so vertices duplicated along a seam, or differing by float
// noise, get the same key: 0.50001 and 0.5 both become 5000.
Key Quantise(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// GoogleTest finds this overload by argument lookup and prints the shape's name for a failing
// parameter instead of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasItsSizeAndUnitNormals) {
    const auto mesh = GetParam().make();
    ASSERT_GT(mesh->TriangleCount(), 0);
    const glm::vec3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    // The winding test relies on this centring, because it takes a triangle's centroid, measured
    // from the origin, as the outward direction.
    EXPECT_NEAR(glm::length(mesh->GetBounds().Center()), 0.f, 1e-4f);
    for (const Vertex& vertex : mesh->Vertices()) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.f, 1e-4f);
    }
}

// Winding decides which side survives culling, normals decide the lighting: both must point
// out of the shape, and must agree with each other.
TEST_P(PrimitiveTest, FacesAndNormalsPointOutwards) {
    const auto mesh = GetParam().make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vertex& a = v[idx[t]];
        const Vertex& b = v[idx[t + 1]];
        const Vertex& c = v[idx[t + 2]];
        // The cross product follows the winding: corners (0,0,0), (0,0,1), (1,0,0) in that order
        // give (0,1,0), which is up. Its length is twice the triangle's area, so near zero means
        // degenerate.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << t / 3;
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.f;
        // An open shape is flat and passes through the origin, so its centroids lie in its own
        // plane and say nothing about the side; the case names that side instead.
        const glm::vec3 outward = GetParam().closed ? centroid : GetParam().facing;
        EXPECT_GT(glm::dot(face, outward), 0.f) << "triangle " << t / 3 << " faces inwards";
        for (const Vertex* corner : {&a, &b, &c}) {
            // Smooth shapes have corner normals that lean away from the face normal, so the check
            // only asks for less than 90 degrees between them.
            EXPECT_GT(glm::dot(corner->normal, glm::normalize(face)), 0.f)
                << "normal disagrees with winding in triangle " << t / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, PrimitiveTest, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, so the tests written for PrimitiveTest are not repeated for these cases.
class ClosedPrimitiveTest : public PrimitiveTest {};

// Closed shapes: every edge is shared by exactly two triangles that run along it in opposite
// directions, so there are no holes or flipped neighbours (seams are compared by position).
TEST_P(ClosedPrimitiveTest, HasNoHoles) {
    const auto mesh = GetParam().make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key from = Quantise(v[idx[t + e]].position);
            // The modulo closes the triangle: the edges are 0-1, 1-2 and 2-0.
            const Key to = Quantise(v[idx[t + (e + 1) % 3]].position);
            ++directed[{from, to}];
        }
    }
    for (const auto& [edge, count] : directed) {
        // A neighbour wound the wrong way runs along the shared edge in the same direction and
        // makes this 2. A hole shows up below instead, as an edge whose reverse is not in the map.
        EXPECT_EQ(count, 1) << "an edge is used twice in the same direction";
        const auto reverse = directed.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != directed.end()) << "an edge has no neighbour across it";
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, ClosedPrimitiveTest,
                         ::testing::ValuesIn(std::begin(kPrimitives),
                                             std::begin(kPrimitives) + kClosedCount),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, PrimitivesAreSharedSoTheyBatch) {
    // Comparing shared pointers compares addresses, so this asks for the same object and not
    // merely equal geometry.
    EXPECT_EQ(Mesh::Cube(), Mesh::Cube());
    EXPECT_NE(Mesh::Cube(), Mesh::Sphere());
}

TEST(MeshTest, GeometryChangeUpdatesBoundsAndVersion) {
    Mesh mesh("Ramp");
    const auto before = mesh.Version();
    ASSERT_TRUE(mesh.SetGeometry(
        {{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}}, {{0, 1, 3}, {0, 1, 0}}}, {0, 2, 1}));
    EXPECT_GT(mesh.Version(), before);
    EXPECT_EQ(mesh.GetBounds().max, glm::vec3(2, 1, 3));
    EXPECT_EQ(mesh.GetBounds().min, glm::vec3(0, 0, 0));
}

TEST(MeshTest, BadIndicesAreLoggedAndLeaveTheMeshAsItWas) {
    Mesh mesh("Broken");
    ASSERT_TRUE(mesh.SetGeometry(
        {{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}}, {0, 2, 1}));
    const auto version = mesh.Version();
    LogCapture log;
    const std::vector<Vertex> two = {{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}};
    // Index 2 is out of range for two vertices; the next call has valid indices, but two of them
    // do not make a whole triangle. Each rejected call must log one error.
    EXPECT_FALSE(mesh.SetGeometry(two, {0, 1, 2}));
    EXPECT_FALSE(mesh.SetGeometry(two, {0, 1}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.Vertices().size(), 3u);
}

}  // namespace
}  // namespace engine
