/*
 * Turns the settings of a collider and its rigid body into a Bullet shape and object. KeyFor
 * condenses the settings into a comparable key; MakeObject reads the stored key and geometry, so
 * both must be up to date before it runs. With a rigid body the result is a btRigidBody, otherwise
 * a plain static object.
 */
#include "engine/physics/PhysicsEntry.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kBoxMargin = 0.04f;

}  // namespace

BuildKey PhysicsEntry::KeyFor(const glm::vec3& scale) const {
    BuildKey key;
    key.shape = collider->Shape();
    key.scale = scale;
    key.layer = collider->GetGameObject().Layer();
    // The layer indexes the rows of the ignore matrix unchecked, so a number out of range must not
    // get into the key.
    if (!ValidLayer(key.layer)) {
        key.layer = Layers::Default;
    }
    key.trigger = collider->isTrigger;
    if (const Rigidbody* body = rigidbody) {
        key.motion = body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
        // A kinematic body keeps the defaults here, so changing its mass or gravity gives an equal
        // key and no rebuild.
        if (key.motion == Motion::Dynamic) {
            key.mass = body->mass;
            key.useGravity = body->useGravity;
            key.freezeRotation = body->freezeRotation;
        }
    }
    return key;
}

btTransform PhysicsEntry::Pose() const {
    const glm::quat turn =
        geometry.kind == ShapeKind::Capsule ? glm::quat(1.f, 0.f, 0.f, 0.f) : rotation;
    return btTransform(ToBullet(turn), ToBullet(geometry.center));
}

// A dynamic body answers with the velocity saved before the step, since the solver has already
// changed Bullet's own value by the time contacts are compared.
glm::vec3 PhysicsEntry::Velocity() const {
    if (IsDynamic()) {
        return velocityBeforeStep;
    }
    const btRigidBody* body = Body();
    return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.f);
}

void PhysicsEntry::MakeObject() {
    shape = MakeShape();
    if (rigidbody) {
        object = MakeBody();
    } else {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(Pose());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Contacts are still found but get no response from the solver. NearCallback recognises
    // triggers by this flag.
    if (key.trigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
}

std::unique_ptr<btCollisionShape> PhysicsEntry::MakeShape() const {
    switch (geometry.kind) {
        case ShapeKind::Box: {
            const glm::vec3 half = glm::max(geometry.halfExtents, glm::vec3(kThinnest));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // The margin is at most a fifth of the smallest half extent: 0.1 gives 0.02, while 1
            // would give 0.2 and is capped at 0.04.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(geometry.radius, kThinnest));
        case ShapeKind::Capsule:
            return std::make_unique<btCapsuleShape>(std::max(geometry.radius, kThinnest),
                                                    2.f * geometry.halfSegment);
    }
    return nullptr;
}

std::unique_ptr<btRigidBody> PhysicsEntry::MakeBody() const {
    const bool dynamic = IsDynamic();
    // Bullet takes mass 0 for an immovable body, and AddBodyForce divides by the inverse mass, so
    // a dynamic body gets at least a tiny mass.
    const float mass = dynamic ? std::max(key.mass, 1e-4f) : 0.f;
    btVector3 inertia(0.f, 0.f, 0.f);
    if (dynamic) {
        shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = Pose();
    auto body = std::make_unique<btRigidBody>(info);
    if (!dynamic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        return body;
    }
    if (key.freezeRotation || geometry.kind == ShapeKind::Capsule) {
        body->setAngularFactor(0.f);
    }
    // Without the flag Bullet would give the body the world's gravity when it is added and
    // whenever that gravity is set.
    if (!key.useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0.f, 0.f, 0.f));
    }
    body->setLinearVelocity(ToBullet(rigidbody->velocity));
    body->setAngularVelocity(ToBullet(rigidbody->angularVelocity));
    return body;
}

}  // namespace engine
