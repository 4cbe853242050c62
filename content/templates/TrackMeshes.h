#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace content {

// Meshes of the track objects beyond the engine's primitives. Each is made once and shared,
// so every copy of an object lands in the same instanced draw.
class TrackMeshes {
public:
    // One wedge of a ball, in the ball's radius (1) and centred on its own middle.
    struct BallPiece {
        std::shared_ptr<const engine::Mesh> mesh;
        // Where the wedge's middle lies in the ball, which is where its object goes.
        glm::vec3 centre;
    };

    // `source` moved, turned and sized by `matrix` (normals kept perpendicular).
    static std::shared_ptr<const engine::Mesh> Transformed(const engine::Mesh& source,
                                                           const glm::mat4& matrix,
                                                           std::string name);
    // A flat arrow head in the X-Y plane pointing +Y, facing -Z, within the unit square.
    static std::shared_ptr<const engine::Mesh> Chevron();
    // A rough chip of stone or paint, within the unit cube.
    static std::shared_ptr<const engine::Mesh> Shard();
    // A ring around Y: a chain link once stretched.
    static std::shared_ptr<const engine::Mesh> Ring();
    // Wedge `sector` of `sectors` around Y, of the upper or the lower half.
    static BallPiece Wedge(int sector, int sectors, bool upper);
};

}  // namespace content
