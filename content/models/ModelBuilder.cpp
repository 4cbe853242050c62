/*
 * Creates materials from colour codes and objects in a transform tree. The helpers build on one
 * another: Empty makes and places an object, Point also turns it, Part also scales it and adds a
 * renderer, and Box is a Part with the cube mesh. Positions, angles and scales are local to the
 * parent.
 */
#include "content/models/ModelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using namespace engine;

// Each channel is shifted down, masked to eight bits and divided by 255: 0xE3B341 gives about
// 0.89, 0.70 and 0.25. Bits above the lowest 24 are ignored.
glm::vec4 ModelBuilder::Hex(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) {
        return static_cast<float>((rgb >> shift) & 0xFFu) / 255.f;
    };
    return {channel(16), channel(8), channel(0), 1.f};
}

// Each call makes a new material, even for the same name and colour, so callers that want to share
// one must keep the pointer.
std::shared_ptr<Material> ModelBuilder::Paint(const std::string& name, std::uint32_t rgb,
                                              bool emissive) {
    return std::make_shared<Material>(name, Hex(rgb), emissive);
}

GameObject& ModelBuilder::Empty(const std::string& name, Transform* parent,
                                const glm::vec3& position) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

Transform& ModelBuilder::Point(const std::string& name, Transform* parent,
                               const glm::vec3& position, const glm::vec3& eulerDegrees) {
    Transform& transform = Empty(name, parent, position).GetTransform();
    transform.SetLocalEulerAngles(eulerDegrees);
    return transform;
}

MeshRenderer& ModelBuilder::Part(const std::string& name, Transform& parent,
                                 std::shared_ptr<const Mesh> mesh,
                                 std::shared_ptr<Material> material, const glm::vec3& position,
                                 const glm::vec3& scale, const glm::vec3& eulerDegrees) {
    Transform& transform = Point(name, &parent, position, eulerDegrees);
    transform.SetLocalScale(scale);
    return transform.GetGameObject().AddComponent<MeshRenderer>(std::move(mesh),
                                                                std::move(material));
}

MeshRenderer& ModelBuilder::Box(const std::string& name, Transform& parent,
                                std::shared_ptr<Material> material, const glm::vec3& center,
                                const glm::vec3& size) {
    return Part(name, parent, Mesh::Cube(), std::move(material), center, size);
}

Transform& ModelBuilder::WorldUnits(const std::string& name, Transform& parent,
                                    const glm::vec3& position) {
    Transform& holder = Empty(name, &parent, position).GetTransform();
    // Divides per axis: under a parent scaled (2, 1, 4) the holder gets (0.5, 1, 0.25). No
    // component of the parent's scale may be zero. The holder's position is still measured in the
    // parent's scaled space.
    holder.SetLocalScale(glm::vec3(1.f) / parent.LossyScale());
    return holder;
}

// Covers the children present now; those added later keep their own layer.
void ModelBuilder::SetLayerRecursively(GameObject& root, int layer) {
    root.SetLayer(layer);
    for (Transform* child : root.GetTransform().Children()) {
        SetLayerRecursively(child->GetGameObject(), layer);
    }
}

}  // namespace content
