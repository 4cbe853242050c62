#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace content {

// The moves every model (track, player, guns) is made of: flat paints, empty holders and
// marker points, visible parts from meshes, and holders that undo their parent's scale so that
// models under a target whose scale carries its depth (see Target::GetSurfacePosition) are
// still laid out in world units.
class ModelBuilder {
public:
    // 0xRRGGBB, opaque.
    static glm::vec4 Hex(std::uint32_t rgb);
    static std::shared_ptr<engine::Material> Paint(const std::string& name, std::uint32_t rgb,
                                                   bool emissive = false);
    static engine::GameObject& Empty(const std::string& name, engine::Transform* parent,
                                     const glm::vec3& position = glm::vec3(0.f));
    // An empty object that only marks a place (muzzles, travel ends, pivots).
    static engine::Transform& Point(const std::string& name, engine::Transform* parent,
                                    const glm::vec3& position,
                                    const glm::vec3& eulerDegrees = glm::vec3(0.f));
    // `mesh` with `material`, placed, sized and turned (Euler degrees) in the parent's space.
    static engine::MeshRenderer& Part(const std::string& name, engine::Transform& parent,
                                      std::shared_ptr<const engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const glm::vec3& position,
                                      const glm::vec3& scale = glm::vec3(1.f),
                                      const glm::vec3& eulerDegrees = glm::vec3(0.f));
    // A cube part: `size` is its extent.
    static engine::MeshRenderer& Box(const std::string& name, engine::Transform& parent,
                                     std::shared_ptr<engine::Material> material,
                                     const glm::vec3& center, const glm::vec3& size);
    // A holder whose own space is world-sized whatever the scale above it.
    static engine::Transform& WorldUnits(const std::string& name, engine::Transform& parent,
                                         const glm::vec3& position = glm::vec3(0.f));
    // Sets the layer of `root` and everything under it.
    static void SetLayerRecursively(engine::GameObject& root, int layer);
};

}  // namespace content
