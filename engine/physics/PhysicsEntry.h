#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Layers.h"

struct btDbvtNode;
class btCollisionShape;

namespace engine {

class Collider;
class Rigidbody;

enum class Motion { Static, Kinematic, Dynamic };

inline bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::Count;
}

// Everything a Bullet object is made from; when any of it changes the object is rebuilt.
struct BuildKey {
    ColliderShape shape;
    glm::vec3 scale{1.f};
    int layer = 0;
    bool trigger = false;
    Motion motion = Motion::Static;
    float mass = 0.f;
    bool useGravity = false;
    bool freezeRotation = false;

    bool operator==(const BuildKey&) const = default;
};

// One registered collider and the Bullet object made from it. Colliders unregister in
// OnDisable, which always comes before their destruction, so the raw pointers here never
// outlive their objects.
struct PhysicsEntry {
    Collider* collider = nullptr;
    // The rigid body simulating this collider, if it is the body's first collider.
    Rigidbody* rigidbody = nullptr;
    int id = 0;
    // Tells a re-registered collider (taken from a pool mid-step) from its earlier self.
    unsigned generation = 0;
    BuildKey key;
    ColliderGeometry geometry;
    // The transform's world pose that Bullet last took or wrote back.
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 velocityBeforeStep{0.f};
    // Pairs in the active list that involve this entry.
    int contacts = 0;
    // Registered or changed since it was last built: the components' fields are usually set
    // just after they are added, so the Bullet object waits until it is first needed.
    bool needsBuild = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // Whether the object is in Bullet's world. One that can meet nothing and moves only with
    // its transform stays out: it is found by rays alone and costs the broadphase nothing.
    bool inWorld = false;
    // This entry's tight bounds in the ray tree of its layer; stale while listed among that
    // layer's moves.
    btDbvtNode* rayLeaf = nullptr;
    // Its place in that list, or -1.
    int rayMoveIndex = -1;

    btRigidBody* Body() const { return btRigidBody::upcast(object.get()); }
    bool IsDynamic() const { return key.motion == Motion::Dynamic; }

    // The key the collider, its rigid body and a transform of this scale make now.
    BuildKey KeyFor(const glm::vec3& scale) const;
    // Capsules stay upright; other shapes turn with the transform.
    btTransform Pose() const;
    glm::vec3 Velocity() const;
    // The shape and object of the current key and geometry, not yet in any Bullet world.
    void MakeObject();

private:
    std::unique_ptr<btCollisionShape> MakeShape() const;
    std::unique_ptr<btRigidBody> MakeBody() const;
};

}  // namespace engine
