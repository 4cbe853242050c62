/*
 * Keeps a tree of parent pointers and ordered child lists, and derives world placement from local
 * values on demand. Setters change the local values and mark the subtree stale; world queries go
 * through Fresh, which climbs to the nearest fresh ancestor and recomputes on the way back down.
 * World setters convert into the parent's space and then use the local setters. A root's siblings
 * are its scene's root list, so reparenting and reordering treat roots and children alike.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SpareBuffers.h"
#include "engine/core/World.h"
#include "engine/core/WorldModule.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

// Maps a finite angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and is
// lifted to 270, while 725 becomes 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f) {
        wrapped += 360.f;
    }
    // fmod of a value a hair under 360 can round back up to 360.
    return wrapped >= 360.f ? 0.f : wrapped;
}

using ChildList = std::vector<Transform*>;
using ChildSpares = SpareBuffers<Transform*>;

// Pooled objects move between parents all the time (a bullet hole goes onto each target it
// hits and back to its pool); child lists hand their storage on rather than each new parent
// growing its own.
struct ChildListSpares : WorldModule {
    // Held by a world module, so the spare storage goes when its world goes.
    ChildSpares buffers;
};

ChildSpares& ChildLists() {
    return World::Current().Module<ChildListSpares>().buffers;
}

// Tests for fullness before looking up the module, so adding to a list that has room skips the
// lookup.
void MakeRoomForChild(ChildList& list) {
    if (ChildSpares::IsFull(list)) {
        ChildLists().Grow(list);
    }
}

void GiveBackSpareRoom(ChildList& list) {
    if (ChildSpares::IsSparse(list)) {
        ChildLists().Shrink(list);
    }
}

}  // namespace

Transform::~Transform() = default;

// The list that holds this transform. It depends on the current parent, so take the reference
// before changing parent; a root's object must already have a scene.
std::vector<Transform*>& Transform::SiblingList() const {
    return parent ? parent->children : GetGameObject().GetScene()->roots;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent) {
        return;
    }
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Warning("SetParent refused: '" + GetGameObject().Name() +
                     "' cannot go under its own child");
        return;
    }
    // Read before the links change: afterwards these would be worked out through the new parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    auto& oldSiblings = SiblingList();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    GiveBackSpareRoom(oldSiblings);
    parent = newParent;
    GameObject& object = GetGameObject();
    if (newParent) {
        MakeRoomForChild(newParent->children);
        newParent->children.push_back(this);
        object.SetSceneRecursive(newParent->GetGameObject().GetScene());
    } else {
        // A detached object stays in the scene it was in and goes last among its roots.
        object.GetScene()->roots.push_back(this);
    }

    // The parent is already the new one here, so the world setters convert into its space. Scale
    // is divided per axis: world scale 2 under a parent of scale 4 gives local 0.5, and a parent
    // axis of 0 gives 0 instead of a division by zero.
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        SetLocalScale(glm::vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : 0.f,
                                parentScale.y != 0.f ? worldScale.y / parentScale.y : 0.f,
                                parentScale.z != 0.f ? worldScale.z / parentScale.z : 0.f));
    }
    // Reading the world values above left this transform fresh. Without keepWorld no setter has
    // run since, so the placement cached under the old parent must be dropped here.
    MarkStale();
    object.RefreshHierarchyActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Root() {
    Transform* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return node;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* node = this; node; node = node->parent) {
        if (node == &other) {
            return true;
        }
    }
    return false;
}

// Looks at direct children only and returns the first exact match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children) {
        if (child->GetGameObject().Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this transform has been taken out: in [A, B, C], moving A to 1
// gives [B, A, C]. Negative values go first, too large ones last.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    siblings.erase(siblings.begin() + GetSiblingIndex());
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The size still includes this transform, so it is one past the last valid position; the clamp
    // brings it back.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuaternionToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

// Both flags are raised together but cleared apart: Fresh clears stale, and the inverse waits
// until WorldToLocalMatrix needs it.
void Transform::MarkStale() {
    if (stale) {
        return;
    }
    stale = true;
    inverseStale = true;
    for (Transform* child : children) {
        child->MarkStale();
    }
}

const Transform& Transform::Fresh() const {
    if (stale) {
        if (parent) {
            // The parent is refreshed first, which keeps the rule that a fresh transform has fresh
            // ancestors; MarkStale relies on it to stop early.
            const Transform& above = parent->Fresh();
            worldMatrix = above.worldMatrix * LocalMatrix();
            worldRotation = above.worldRotation * localRotation;
            // Scales multiply per axis and ignore rotation, so uneven scales under rotated parents
            // give only an approximation; the matrix holds the full result.
            worldScale = above.worldScale * localScale;
        } else {
            worldMatrix = LocalMatrix();
            worldRotation = localRotation;
            worldScale = localScale;
        }
        stale = false;
    }
    return *this;
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix =
        glm::translate(glm::mat4(1.f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return Fresh().worldMatrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Asked first because it refreshes the world matrix that the inverse is built from.
    const glm::mat4& world = LocalToWorldMatrix();
    if (inverseStale) {
        inverseWorldMatrix = glm::inverse(world);
        inverseStale = false;
    }
    return inverseWorldMatrix;
}

glm::vec3 Transform::Position() const {
    // A root's world position is its local one, so it needs no refresh.
    return parent ? glm::vec3(Fresh().worldMatrix[3]) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    return Fresh().worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // Removes the parent's turn from the left: under a parent at 90 degrees about Y, a world turn
    // of 120 about Y becomes a local 30. Normalizing keeps rounding errors from building up over
    // repeated calls.
    SetLocalRotation(glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world));
}

glm::vec3 Transform::EulerAngles() const {
    return QuaternionToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return Fresh().worldScale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.f, 0.f, 1.f);
}

glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.f, 0.f, 0.f);
}

glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.f, 1.f, 0.f);
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: facing 90 degrees about Y, (0, 0, 1) moves one world
    // unit along +X.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat turn = EulerToQuaternion(eulerDegrees);
    // The side of the product picks the axes: on the left the turn is about world axes, on the
    // right about the object's own.
    if (worldSpace) {
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(glm::normalize(localRotation * turn));
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Rotation only: position and scale do not affect a direction.
    return Rotation() * local;
}

glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.f, 0.f, 0.f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.f, 1.f, 0.f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.f, 0.f, 1.f));
    // Z first, then X, then Y: the rightmost factor applies first.
    return qy * qx * qz;
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: m(1,2) = -sin x, m(0,2)/m(2,2) give y, m(1,0)/m(1,1) give z.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes the column first; this lets the formulas name row and column in the usual order.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sinX = std::clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sinX);
    float y = 0.f;
    float z = 0.f;
    // The limit is reached at about 89.7 degrees of pitch, where the terms for y and z get too
    // small to separate them.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: roll and yaw are one axis, so put it all in yaw.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

}  // namespace engine
