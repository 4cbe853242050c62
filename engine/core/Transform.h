#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Placement of a GameObject and its place in the hierarchy. Children keep the order in which
// they were added unless their sibling index is set; draw order of UI follows that order.
// Euler angles are degrees, applied Z first, then X, then Y.
//
// The world placement is cached: a change of local values marks the transform and its subtree
// stale, and the next world query recomputes it once, so asking a still object costs a load.
class Transform : public Component {
public:
    ~Transform() override;

    Transform* Parent() const { return parent; }
    // Changes the parent (nullptr: a root of the object's scene). With keepWorld the world
    // placement stays as it was; otherwise the local values are kept. A parent inside this
    // object's own subtree is refused.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    Transform* Find(std::string_view childName) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value) {
        localPosition = value;
        MarkStale();
    }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value) {
        localRotation = value;
        MarkStale();
    }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) {
        localScale = value;
        MarkStale();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    glm::mat4 LocalMatrix() const;
    std::vector<Transform*>& SiblingList() const;
    // This transform and everything under it need their world placement again. A stale
    // transform's subtree is all stale already (a fresh one has fresh ancestors), so the walk
    // stops there.
    void MarkStale();
    // The cached world placement, recomputed first when stale.
    const Transform& Fresh() const;

    glm::vec3 localPosition{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable glm::mat4 worldMatrix{1.f};
    mutable glm::mat4 inverseWorldMatrix{1.f};
    mutable glm::quat worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale{1.f};
    mutable bool stale = true;
    mutable bool inverseStale = true;
};

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* node = transform; node; node = node->Parent()) {
        if (T* found = node->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
