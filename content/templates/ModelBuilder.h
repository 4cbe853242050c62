#pragma once

#include <glm/vec3.hpp>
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

// The moves the track models are made of: empty holders, visible parts from meshes and flat
// materials, and holders that undo their parent's scale so that models under a target whose
// scale carries its depth (see Target::GetSurfacePosition) are still laid out in world units.
class ModelBuilder {
public:
    static engine::GameObject& Empty(const std::string& name, engine::Transform* parent,
                                     const glm::vec3& position = glm::vec3(0.f));
    // `mesh` with `material`, placed, sized and turned (Euler degrees) in the parent's space.
    static engine::MeshRenderer& Part(const std::string& name, engine::Transform& parent,
                                      std::shared_ptr<const engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      const glm::vec3& position, const glm::vec3& scale,
                                      const glm::vec3& euler = glm::vec3(0.f));
    // A cube part: `size` is its extent.
    static engine::MeshRenderer& Box(const std::string& name, engine::Transform& parent,
                                     std::shared_ptr<engine::Material> material,
                                     const glm::vec3& center, const glm::vec3& size);
    // A holder whose own space is world-sized whatever the scale above it.
    static engine::Transform& WorldUnits(const std::string& name, engine::Transform& parent,
                                         const glm::vec3& position = glm::vec3(0.f));
};

}  // namespace content
