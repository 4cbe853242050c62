/*
 * Small helpers that create coloured materials and place objects in a parent's space. Part and
 * Point share the same steps, but only Part adds a renderer. They keep no state, and the
 * references they return point at objects created through GameObject::Create.
 */
#include "content/player/ModelKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using namespace engine;

glm::vec4 ModelKit::Hex(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) {
        return static_cast<float>((rgb >> shift) & 0xFFu) / 255.f;
    };
    return {channel(16), channel(8), channel(0), 1.f};
}

// Makes a new material on each call, even for a repeated name; to share one, pass the same pointer
// around.
std::shared_ptr<Material> ModelKit::Paint(const std::string& name, std::uint32_t rgb,
                                          bool emissive) {
    return std::make_shared<Material>(name, Hex(rgb), emissive);
}

GameObject& ModelKit::Part(const std::string& name, Transform* parent,
                           std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                           const glm::vec3& position, const glm::vec3& scale,
                           const glm::vec3& eulerDegrees) {
    GameObject& object = GameObject::Create(name, parent);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
    transform.SetLocalEulerAngles(eulerDegrees);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

Transform& ModelKit::Point(const std::string& name, Transform* parent, const glm::vec3& position,
                           const glm::vec3& eulerDegrees) {
    Transform& transform = GameObject::Create(name, parent).GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(eulerDegrees);
    return transform;
}

// Walks the tree from the root down. Children attached afterwards keep their own layer, so call it
// once the tree is complete.
void ModelKit::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (Transform* child : root.GetTransform().Children()) {
        SetLayerRecursively(child->GetGameObject(), layer);
    }
}

}  // namespace content
