#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/physics/Bounds.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
struct RaycastHit;
enum class CollisionFlags : int;
enum class ForceMode;

// The physics of one world, made by the first collider or physics setting. Each fixed step it
// pushes moved transforms into the simulation, steps it once, writes dynamic bodies back and
// reports contacts that began or ended: trigger callbacks when either collider is a trigger,
// collision callbacks when both are solid and at least one is a dynamic rigid body.
//
// Callbacks go to every live behaviour on both objects, enabled or not, each told about the
// other collider: all exits of a step first, then all enters, each group ordered by the
// instance ids of the pair. A collider that is disabled, whose object is deactivated, or that
// is destroyed while touching something reports its exits at that moment (Object::Destroy:
// when the destruction runs at the end of the frame), also from inside another callback; an
// enter still queued for it in that step is dropped.
//
// Sweeps (SweepAll) are gathered while the step's behaviours run and delivered after the
// simulation, before its contacts: the sweeps in the order they were made, the colliders of
// each in the order its box entered them.
//
// A collider whose layer meets no layer at all, and that is not a dynamic body, stays out of
// Bullet's broadphase: it costs a step only its sync, and rays still find it.
class PhysicsWorld : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::FixedSteps;

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void SyncTransforms();

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, RaycastHit& hit);
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   int layerMask, std::vector<RaycastHit>& hits);
    int BoxCastAll(const Bounds& box, const glm::vec3& direction, float maxDistance, int layerMask,
                   std::vector<RaycastHit>& hits);
    int SweepAll(Collider& mover, const glm::vec3& direction, float maxDistance, int layerMask);

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    glm::vec3 BodyVelocity(int slot, bool angular);
    void SetBodyVelocity(int slot, bool angular, const glm::vec3& value);
    void AddBodyForce(int slot, const glm::vec3& force, ForceMode mode);
    CollisionFlags MoveCharacter(CharacterController& controller, const glm::vec3& motion);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
