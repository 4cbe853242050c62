/*
 * Makes the track's own small meshes by adding vertices and triangles to a MeshBuilder. The flat
 * helpers give each triangle its own corners for hard edges, while the ball helper uses sphere
 * normals for a smooth surface; both turn over a triangle that faces inwards, so corner order is
 * free. The chevron, shard and ring are built on first use and then shared. A wedge or a
 * transformed copy is new on each call, so its caller should keep it.
 */
#include "content/templates/TrackMeshes.h"

#include <array>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using namespace engine;

namespace {

constexpr int kRingSegments = 16;
constexpr int kRingTube = 8;
// The outer radius is 0.4 + 0.1 = 0.5, which makes the ring 1 across.
constexpr float kRingMajor = 0.4f;
constexpr float kRingMinor = 0.1f;
// Quads along and across each wedge's outer face.
constexpr int kWedgeAcross = 3;
constexpr int kWedgeUp = 4;

// A flat triangle turned so that its front faces `outwards`.
void FlatTriangle(MeshBuilder& builder, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  const glm::vec3& outwards) {
    // Just the sign of the dot product counts, so `outwards` may have any length and need only
    // point to the outer side. Swapping the last two corners below keeps the winding in step with
    // the negated normal.
    glm::vec3 normal = glm::cross(b - a, c - a);
    const bool flip = glm::dot(normal, outwards) < 0.f;
    normal = flip ? -normal : normal;
    const std::uint32_t ia = builder.AddVertex(a, normal);
    const std::uint32_t ib = builder.AddVertex(b, normal);
    const std::uint32_t ic = builder.AddVertex(c, normal);
    if (flip) {
        builder.AddTriangle(ia, ic, ib);
    } else {
        builder.AddTriangle(ia, ib, ic);
    }
}

void FlatQuad(MeshBuilder& builder, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec3& outwards) {
    FlatTriangle(builder, a, b, c, outwards);
    FlatTriangle(builder, a, c, d, outwards);
}

// The unit ball's point at longitude `lon` (0 faces +Z, growing towards +X) and latitude `lat`.
glm::vec3 OnBall(float lon, float lat) {
    return {glm::cos(lat) * glm::sin(lon), glm::sin(lat), glm::cos(lat) * glm::cos(lon)};
}

// A smooth triangle of the ball's surface, its front outwards.
void BallTriangle(MeshBuilder& builder, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  const glm::vec3& offset) {
    // The test needs corners measured from the ball's middle, where a + b + c points outwards; the
    // offset is taken off the positions afterwards. On the unit ball a position is its own normal,
    // so neighbouring wedges shade as one surface.
    const bool flip = glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.f;
    const std::uint32_t ia = builder.AddVertex(a - offset, a);
    const std::uint32_t ib = builder.AddVertex(b - offset, b);
    const std::uint32_t ic = builder.AddVertex(c - offset, c);
    if (flip) {
        builder.AddTriangle(ia, ic, ib);
    } else {
        builder.AddTriangle(ia, ib, ic);
    }
}

std::shared_ptr<const Mesh> BuildChevron() {
    MeshBuilder builder;
    const glm::vec3 front{0.f, 0.f, -1.f};
    // Two arms meeting at the tip.
    FlatQuad(builder, {-0.5f, -0.3f, 0.f}, {0.f, 0.2f, 0.f}, {0.f, 0.5f, 0.f}, {-0.5f, 0.f, 0.f},
             front);
    FlatQuad(builder, {0.f, 0.2f, 0.f}, {0.5f, -0.3f, 0.f}, {0.5f, 0.f, 0.f}, {0.f, 0.5f, 0.f},
             front);
    return builder.Build("Chevron");
}

std::shared_ptr<const Mesh> BuildShard() {
    // An uneven double pyramid: a ring of four corners between a top and a bottom tip.
    const glm::vec3 top{0.08f, 0.5f, 0.02f};
    const glm::vec3 bottom{-0.05f, -0.42f, 0.06f};
    const std::array<glm::vec3, 4> ring{{{0.5f, 0.02f, 0.1f},
                                         {0.f, 0.06f, 0.46f},
                                         {-0.44f, -0.02f, -0.04f},
                                         {0.06f, -0.05f, -0.5f}}};
    MeshBuilder builder;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const glm::vec3& here = ring[i];
        const glm::vec3& next = ring[(i + 1) % ring.size()];
        // The origin lies inside the shard, so the sum of a face's corners points outwards and can
        // serve as the hint. Moving a corner must keep that true.
        FlatTriangle(builder, top, here, next, top + here + next);
        FlatTriangle(builder, bottom, here, next, bottom + here + next);
    }
    return builder.Build("Shard");
}

std::shared_ptr<const Mesh> BuildRing() {
    std::vector<MeshBuilder::ProfilePoint> profile;
    // Round the tube counter-clockwise from its bottom, so every face turns outwards.
    for (int i = 0; i <= kRingTube; ++i) {
        // There are nine points for eight segments: the last repeats the first, at -90 degrees,
        // which closes the tube. Point 2, at 0 degrees, is the outermost, with radius 0.5 and
        // height 0.
        const float t = glm::radians(-90.f + 360.f * static_cast<float>(i) / kRingTube);
        profile.push_back({kRingMajor + kRingMinor * glm::cos(t), kRingMinor * glm::sin(t),
                           glm::cos(t), glm::sin(t)});
    }
    MeshBuilder builder;
    builder.AddRevolution(profile, kRingSegments);
    return builder.Build("Ring");
}

}  // namespace

std::shared_ptr<const Mesh> TrackMeshes::Transformed(const Mesh& source, const glm::mat4& matrix,
                                                     std::string name) {
    // Normals need the inverse transpose to stay square to an unevenly stretched surface: with X
    // doubled, (1, 1, 0) becomes (0.5, 1, 0) before normalising. The matrix must be invertible,
    // and must not mirror, because the indices are copied unchanged and the winding would then
    // disagree with the normals.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    std::vector<Vertex> vertices = source.Vertices();
    for (Vertex& vertex : vertices) {
        vertex.position = glm::vec3(matrix * glm::vec4(vertex.position, 1.f));
        vertex.normal = glm::normalize(normals * vertex.normal);
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices), source.Indices());
    return mesh;
}

std::shared_ptr<const Mesh> TrackMeshes::Chevron() {
    static const std::shared_ptr<const Mesh> mesh = BuildChevron();
    return mesh;
}

std::shared_ptr<const Mesh> TrackMeshes::Shard() {
    static const std::shared_ptr<const Mesh> mesh = BuildShard();
    return mesh;
}

std::shared_ptr<const Mesh> TrackMeshes::Ring() {
    static const std::shared_ptr<const Mesh> mesh = BuildRing();
    return mesh;
}

// Cuts one closed piece out of the unit ball, above or below the equator. Its vertices are
// relative to the returned centre, so an object placed there puts the piece back in the ball and
// turns about the piece's own middle.
TrackMeshes::BallPiece TrackMeshes::Wedge(int sector, int sectors, bool upper) {
    const float width = glm::radians(360.f) / static_cast<float>(sectors);
    const float lon0 = width * static_cast<float>(sector);
    const float lon1 = lon0 + width;
    const float side = upper ? 1.f : -1.f;
    // The wedge's object sits halfway out along its middle direction.
    const glm::vec3 centre = OnBall(lon0 + width * 0.5f, side * glm::radians(40.f)) * 0.55f;
    // Row 0 is the equator and row 4 the pole. With 8 sectors a step is 15 degrees across and 22.5
    // up, so in sector 1 at(1, 2) is longitude 60 and latitude 45, or -45 in the lower half.
    auto at = [&](int across, int up) {
        const float lon = lon0 + width * static_cast<float>(across) / kWedgeAcross;
        const float lat = side * glm::radians(90.f) * static_cast<float>(up) / kWedgeUp;
        return OnBall(lon, lat);
    };
    MeshBuilder builder;
    for (int up = 0; up < kWedgeUp; ++up) {
        for (int across = 0; across < kWedgeAcross; ++across) {
            const glm::vec3 a = at(across, up);
            const glm::vec3 b = at(across + 1, up);
            const glm::vec3 c = at(across + 1, up + 1);
            const glm::vec3 d = at(across, up + 1);
            BallTriangle(builder, a, b, c, centre);
            // Near the pole the upper edge has shrunk to a point.
            if (glm::distance(c, d) > 1e-4f) {
                // Left out in the last row, where c and d meet and this triangle would have no
                // area. The check has a tolerance because the cosine of 90 degrees is not exactly
                // 0 in floats.
                BallTriangle(builder, a, c, d, centre);
            }
        }
    }
    // The cut faces: the two meridians and the equator, fanned from the ball's middle.
    const glm::vec3 middle = -centre;
    // (cos, 0, -sin) is the direction of growing longitude, so both sides face away from the
    // wedge: sector 0 starts at longitude 0 and its west side faces (-1, 0, 0).
    const glm::vec3 westOut = -glm::vec3(glm::cos(lon0), 0.f, -glm::sin(lon0));
    const glm::vec3 eastOut = glm::vec3(glm::cos(lon1), 0.f, -glm::sin(lon1));
    for (int up = 0; up < kWedgeUp; ++up) {
        FlatTriangle(builder, middle, at(0, up) - centre, at(0, up + 1) - centre, westOut);
        FlatTriangle(builder, middle, at(kWedgeAcross, up) - centre,
                     at(kWedgeAcross, up + 1) - centre, eastOut);
    }
    for (int across = 0; across < kWedgeAcross; ++across) {
        FlatTriangle(builder, middle, at(across, 0) - centre, at(across + 1, 0) - centre,
                     {0.f, -side, 0.f});
    }
    return {builder.Build("BallWedge"), centre};
}

}  // namespace content
