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
class Transform;
}  // namespace engine

namespace content {

// The few moves the player's and the world's models are made of: flat paints, visible parts
// and empty marker points.
class ModelKit {
public:
    // 0xRRGGBB, opaque.
    static glm::vec4 Hex(std::uint32_t rgb);
    static std::shared_ptr<engine::Material> Paint(const std::string& name, std::uint32_t rgb,
                                                   bool emissive = false);
    // A child of `parent` drawn with `mesh`, placed in the parent's space.
    static engine::GameObject& Part(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<const engine::Mesh> mesh,
                                    std::shared_ptr<engine::Material> material,
                                    const glm::vec3& position,
                                    const glm::vec3& scale = glm::vec3(1.f),
                                    const glm::vec3& eulerDegrees = glm::vec3(0.f));
    // An empty object that only marks a place (muzzles, travel ends).
    static engine::Transform& Point(const std::string& name, engine::Transform* parent,
                                    const glm::vec3& position,
                                    const glm::vec3& eulerDegrees = glm::vec3(0.f));
    // Sets the layer of `root` and everything under it.
    static void SetLayerRecursively(engine::GameObject& root, int layer);
};

}  // namespace content
