/*
 * Creates named objects under a parent and sets their local transforms; Part and WorldUnits build
 * on Empty, and Box builds on Part.
 */
#include "content/templates/ModelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using namespace engine;

GameObject& ModelBuilder::Empty(const std::string& name, Transform* parent,
                                const glm::vec3& position) {
    GameObject& object = GameObject::Create(name, parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

MeshRenderer& ModelBuilder::Part(const std::string& name, Transform& parent,
                                 std::shared_ptr<const Mesh> mesh,
                                 std::shared_ptr<Material> material, const glm::vec3& position,
                                 const glm::vec3& scale, const glm::vec3& euler) {
    GameObject& object = Empty(name, &parent, position);
    object.GetTransform().SetLocalScale(scale);
    object.GetTransform().SetLocalEulerAngles(euler);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

MeshRenderer& ModelBuilder::Box(const std::string& name, Transform& parent,
                                std::shared_ptr<Material> material, const glm::vec3& center,
                                const glm::vec3& size) {
    // The size can serve as the scale because the cube mesh is one unit along each edge.
    return Part(name, parent, Mesh::Cube(), std::move(material), center, size);
}

Transform& ModelBuilder::WorldUnits(const std::string& name, Transform& parent,
                                    const glm::vec3& position) {
    // The position is not corrected for scale: it is still measured in the parent's own space.
    Transform& holder = Empty(name, &parent, position).GetTransform();
    // The division is per axis: under a gate scaled (1, 1, 0.2) the holder gets (1, 1, 5). The
    // parent's scale is read just once, so it has to be final before this call, and none of its
    // components may be zero.
    holder.SetLocalScale(glm::vec3(1.f) / parent.LossyScale());
    return holder;
}

}  // namespace content
