/*
 * Ties registered colliders and rigid bodies to a Bullet world through slots in one entry table,
 * which the pair filter, ray trees, transform sync and contact tracker all share. Registering or
 * changing something only invalidates its slot; the Bullet object is made later, so queries build
 * what is pending before they look. A fixed step syncs transforms, simulates, writes the poses of
 * dynamic bodies back and only then runs sweep and contact callbacks. Character moves sweep a
 * temporary capsule through the same world and set the transform directly.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RayTrees.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformSync.h"

namespace engine {

namespace {

// Rays of infinite length are cut here; the broadphase needs an end point.
constexpr float kLongestRay = 1e6f;
// Enough slides for a corner between two walls and the floor.
constexpr int kMaxSlides = 4;

// Which pairs meet is settled by the pair filter, so sleeping and static objects still meet.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override {
        return true;
    }
};

// The broadphase forgets pairs whose bounds have parted only a few at a time, and keeps
// running the narrowphase on them meanwhile. A trigger pair has no solver history to keep up
// (its points are cleared every step), so a parted one is skipped.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    // One object without contact response is enough to make the pair a trigger pair. Solid pairs
    // skip the bounds test and go on to the narrowphase, which keeps their cached contact points.
    const bool trigger =
        !static_cast<const btCollisionObject*>(a.m_clientObject)->hasContactResponse() ||
        !static_cast<const btCollisionObject*>(b.m_clientObject)->hasContactResponse();
    if (trigger && !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsEntries& entries) : entries(entries) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // The broadphase asks when it finds a pair and then remembers the answer, so a change to
        // layers or the matrix takes effect only once the objects are entered again.
        return entries.KindOf(entries.Of(a), entries.Of(b), nullptr);
    }

private:
    const PhysicsEntries& entries;
};

// A character's capsule sweep: solid colliders it may collide with, and only surfaces
// it moves into, so a capsule resting against a wall can still step away from it.
class SweepQuery : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepQuery(const PhysicsEntries& entries, const PhysicsEntry& mover, const btVector3& from,
               const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          entries(entries),
          mover(mover),
          motion(to - from) {}

    // Looser than KindOf: a static or kinematic solid blocks a character even though neither side
    // is dynamic. The mover's own object is left out, or the sweep would hit the controller's own
    // collider at once.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry& other = entries.Of(proxy);
        return !other.key.trigger &&
               &other.collider->GetGameObject() != &mover.collider->GetGameObject() &&
               !entries.Ignored(other.key.layer, mover.key.layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // Returning the current closest fraction ignores this hit without shortening the sweep.
        // With a wall normal of (1,0,0), a motion of (-1,0,0) gives -1 and counts, while (1,0,0)
        // gives 1 and is ignored. A motion along the surface gives 0 and is ignored as well, so a
        // floor does not stop a walk across it.
        if (normal.dot(motion) >= 0.f) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const PhysicsEntries& entries;
    const PhysicsEntry& mover;
    btVector3 motion;
};

CollisionFlags SideOf(const glm::vec3& normal) {
    if (normal.y > 0.7f) {
        return CollisionFlags::Below;
    }
    if (normal.y < -0.7f) {
        return CollisionFlags::Above;
    }
    return CollisionFlags::Sides;
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        // Many objects move every step (bullets): find their new pairs tree against tree once
        // per step rather than one moved object at a time.
        broadphase.m_deferedcollide = true;
        dispatcher.setNearCallback(NearCallback);
        // Bullet then refreshes the bounds of active objects only, so whoever moves an inactive
        // one must update its bounds too.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBullet(appliedGravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        // The colliders may already be gone (the world is being torn down): touch only Bullet.
        for (PhysicsEntry& entry : entries.All()) {
            // The entries are declared after the Bullet world and so are destroyed before it.
            // Objects still listed there would leave it with dangling pointers when its own
            // destructor walks them.
            if (entry.object && entry.inWorld) {
                world.removeCollisionObject(entry.object.get());
            }
        }
    }

    // Gives a registered rigid body the first collider of its object that has none yet.
    void AttachBody(Rigidbody& body) {
        const auto& components = body.GetGameObject().Components();
        for (const auto& component : components) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->IsAlive() && collider->physicsSlot >= 0 &&
                !entries.At(collider->physicsSlot).rigidbody) {
                entries.At(collider->physicsSlot).rigidbody = &body;
                body.physicsSlot = collider->physicsSlot;
                // The body is part of what the Bullet object is built from, so the collider's
                // present object no longer fits.
                sync.Invalidate(collider->physicsSlot);
                return;
            }
        }
    }

    void DetachBody(Rigidbody& body) {
        const int slot = body.physicsSlot;
        if (slot < 0) {
            return;
        }
        // The object goes while the entry still names its rigid body. The collider itself stays
        // registered, and the Invalidate below has it built again without a body.
        sync.RemoveObject(entries.At(slot));
        entries.At(slot).rigidbody = nullptr;
        body.physicsSlot = -1;
        sync.Invalidate(slot);
    }

    void Step(float dt) {
        sync.SyncAll(dt);
        // Game code may write Physics::gravity at any time. Comparing first avoids Bullet's walk
        // over its bodies on steps where nothing changed.
        if (Physics::gravity != appliedGravity) {
            appliedGravity = Physics::gravity;
            world.setGravity(ToBullet(appliedGravity));
        }
        bool anyDynamic = false;
        for (PhysicsEntry& entry : entries.All()) {
            // Freed slots stay in the table with a null collider, so loops over the entries must
            // skip them.
            if (entry.collider && entry.IsDynamic()) {
                anyDynamic = true;
                ApplyDrag(entry, dt);
            }
        }
        if (anyDynamic) {
            // With zero substeps Bullet advances by exactly dt in one go, instead of splitting it
            // into fixed steps and interpolating the rest.
            world.stepSimulation(dt, 0);
        } else {
            // Nothing to integrate: contacts are all that is needed.
            world.performDiscreteCollisionDetection();
        }
        for (int slot = 0; slot < entries.Size(); ++slot) {
            if (entries.At(slot).collider && entries.At(slot).IsDynamic()) {
                sync.WriteBack(slot);
            }
        }
        contacts.DeliverSweeps();
        contacts.Update(dispatcher);
        // Update only queues events; they run last, when poses are written back, so callbacks read
        // where the bodies ended up.
        contacts.Dispatch();
    }

    // Every collider a ray, or a box along it, meets within maxDistance, nearest first.
    int AllHits(const glm::vec3& origin, const glm::vec3& box, const glm::vec3& direction,
                float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
        hits.clear();
        const float length = glm::length(direction);
        // Written as a negation so that a NaN distance is refused along with negative ones; zero
        // is allowed. The direction need not be of unit length: (0,0,2) becomes (0,0,1) and
        // maxDistance stays in world units.
        if (length < 1e-12f || !(maxDistance >= 0.f)) {
            return 0;
        }
        sync.BuildPending();
        const glm::vec3 unit = direction / length;
        const float reach = std::min(maxDistance, kLongestRay);
        rayTrees.All(origin, unit, reach, layerMask, hits, box);
        // Equal distances are ordered by instance id, since std::sort alone gives ties no fixed
        // order.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return std::make_pair(a.distance, a.collider->GetInstanceID()) <
                   std::make_pair(b.distance, b.collider->GetInstanceID());
        });
        return static_cast<int>(hits.size());
    }

    // Dividing instead of subtracting means that even a huge drag slows a body without reversing
    // it. A drag of 2 with dt 0.02 divides by 1.04, taking a speed of 10 to about 9.62. Negative
    // drag counts as zero. The entry must be dynamic and have a rigid body.
    static void ApplyDrag(PhysicsEntry& entry, float dt) {
        btRigidBody& body = *entry.Body();
        const Rigidbody& settings = *entry.rigidbody;
        body.setLinearVelocity(body.getLinearVelocity() /
                               (1.f + std::max(0.f, settings.drag) * dt));
        body.setAngularVelocity(body.getAngularVelocity() /
                                (1.f + std::max(0.f, settings.angularDrag) * dt));
        // Kept after drag but before the simulation, whose collision response may change the
        // velocity.
        entry.velocityBeforeStep = ToGlm(body.getLinearVelocity());
    }

    // The order of these members matters: later ones hold references to earlier ones, and
    // destruction runs the other way round.
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    glm::vec3 appliedGravity = Physics::gravity;

    PhysicsEntries entries;
    PairFilter filter{entries};
    RayTrees rayTrees{entries};
    TransformSync sync{entries, rayTrees, world};
    ContactTracker contacts{entries};
    // SweepAll's scratch, kept so that a sweep allocates nothing once warm.
    std::vector<RaycastHit> sweepHits;
};

PhysicsWorld::PhysicsWorld() {
    // Before the first Bullet object, so that all of Bullet's blocks come from the pool.
    BulletAllocator::Install();
    impl = std::make_unique<Impl>();
}

// Defined here because destroying the Impl needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    impl->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl->sync.SyncAll(0.f);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers serve as row index and bit position in the matrix, so both must be in range before it
    // is touched.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: no layer " + std::to_string(layerA) + " or " +
                     std::to_string(layerB));
        return;
    }
    // ToggleIgnored flips the bits, so asking again for a state that already holds would undo it.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) {
        return;
    }
    impl->entries.ToggleIgnored(layerA, layerB);
    // The broadphase settled its pairs with the old matrix: re-enter the affected objects.
    for (int slot = 0; slot < impl->entries.Size(); ++slot) {
        const PhysicsEntry& entry = impl->entries.At(slot);
        if (entry.collider && (entry.key.layer == layerA || entry.key.layer == layerB)) {
            impl->sync.Invalidate(slot);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && impl->entries.Ignored(layerA, layerB);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit) {
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance >= 0.f)) {
        return false;
    }
    impl->sync.BuildPending();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    float distance = 0.f;
    glm::vec3 normal(0.f);
    const PhysicsEntry* nearest =
        impl->rayTrees.Nearest(origin, unit, reach, layerMask, distance, normal);
    if (!nearest) {
        return false;
    }
    hit.collider = Ref<Collider>(nearest->collider);
    hit.distance = distance;
    hit.point = origin + unit * distance;
    hit.normal = normal;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             int layerMask, std::vector<RaycastHit>& hits) {
    // A box with zero half extents is a plain ray.
    return impl->AllHits(origin, glm::vec3(0.f), direction, maxDistance, layerMask, hits);
}

int PhysicsWorld::BoxCastAll(const Bounds& box, const glm::vec3& direction, float maxDistance,
                             int layerMask, std::vector<RaycastHit>& hits) {
    return impl->AllHits(box.center, glm::abs(box.extents), direction, maxDistance, layerMask,
                         hits);
}

int PhysicsWorld::SweepAll(Collider& mover, const glm::vec3& direction, float maxDistance,
                           int layerMask) {
    std::vector<RaycastHit>& hits = impl->sweepHits;
    BoxCastAll(mover.bounds(), direction, maxDistance, layerMask, hits);
    // As in contacts, an object's colliders never meet each other.
    const GameObject& own = mover.GetGameObject();
    // Must come before the hits are counted, or the closing flag could fall on a hit that is not
    // queued. Three remaining hits are queued with false, false, true; with none, nothing is
    // queued.
    std::erase_if(hits,
                  [&](const RaycastHit& hit) { return &hit.collider->GetGameObject() == &own; });
    const int count = static_cast<int>(hits.size());
    for (int i = 0; i < count; ++i) {
        impl->contacts.QueueSweepHit(mover, hits[static_cast<std::size_t>(i)],
                                     hits[static_cast<std::size_t>(i)].collider->physicsSlot,
                                     i + 1 == count);
    }
    return count;
}

void PhysicsWorld::Register(Collider& collider) {
    const int slot = impl->entries.Allocate();
    PhysicsEntry& entry = impl->entries.At(slot);
    entry.collider = &collider;
    entry.id = collider.GetInstanceID();
    // Slots are reused, so contacts and sweep hits remember slot and generation together; the new
    // number keeps those of the previous owner from matching this collider.
    ++entry.generation;
    entry.contacts = 0;
    entry.needsBuild = false;
    collider.physicsSlot = slot;
    Rigidbody* body = collider.GetComponent<Rigidbody>();
    // Adopts a body that was registered before any collider was free for it. A body that already
    // has a slot stays with its first collider.
    if (body && body->registered && body->physicsSlot < 0) {
        entry.rigidbody = body;
        body->physicsSlot = slot;
    }
    impl->sync.Invalidate(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int slot = collider.physicsSlot;
    if (slot < 0) {
        return;
    }
    PhysicsEntry& entry = impl->entries.At(slot);
    Rigidbody* body = entry.rigidbody;
    // Contacts end while the entry still names its collider.
    impl->contacts.EndContacts(slot);
    impl->sync.RemoveObject(entry);
    entry.collider = nullptr;
    entry.rigidbody = nullptr;
    collider.physicsSlot = -1;
    impl->entries.Free(slot);
    if (body) {
        body->physicsSlot = -1;
        // The body moves on to another free collider of its object. The leaving collider's slot is
        // already -1 here, so the search cannot pick it again.
        impl->AttachBody(*body);
    }
    // Last, because exit callbacks may register or unregister colliders themselves and must find
    // the tables settled. The entry reference may not survive that, so it is not used afterwards.
    impl->contacts.Dispatch();
}

void PhysicsWorld::Register(Rigidbody& body) {
    body.registered = true;
    impl->AttachBody(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    // Cleared so that a collider registered later does not adopt this body.
    body.registered = false;
    impl->DetachBody(body);
}

glm::vec3 PhysicsWorld::BodyVelocity(int slot, bool angular) {
    const btRigidBody& body = impl->sync.FreshBody(slot);
    return ToGlm(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(int slot, bool angular, const glm::vec3& value) {
    btRigidBody& body = impl->sync.FreshBody(slot);
    if (angular) {
        body.setAngularVelocity(ToBullet(value));
    } else {
        body.setLinearVelocity(ToBullet(value));
    }
}

void PhysicsWorld::AddBodyForce(int slot, const glm::vec3& force, ForceMode mode) {
    btRigidBody& body = impl->sync.FreshBody(slot);
    // Bodies that are not dynamic ignore forces; this also keeps a zero inverse mass out of the
    // division below.
    if (!impl->entries.At(slot).IsDynamic()) {
        return;
    }
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again:
            // with mass 2, an acceleration of 10 becomes a force of 20 and still speeds the body
            // up by 10.
            body.applyCentralForce(f / body.getInvMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f);
            break;
    }
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& controller,
                                           const glm::vec3& motion) {
    const int slot = controller.physicsSlot;
    if (slot < 0) {
        return CollisionFlags::None;
    }
    impl->sync.BuildPending();
    const PhysicsEntry& entry = impl->entries.At(slot);
    Transform& transform = controller.GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    const ColliderShape shape = controller.Shape();
    // Built from the live transform rather than the last synced pose, so several moves between two
    // steps add up.
    const ColliderGeometry geometry(shape, transform.Position(), transform.Rotation(), scale);
    // Bullet's capsule height is the distance between the centres of its two end spheres, not the
    // full height.
    btCapsuleShape capsule(std::max(geometry.radius, kThinnest), 2.f * geometry.halfSegment);
    const btQuaternion upright = btQuaternion::getIdentity();
    glm::vec3 position = geometry.center;
    glm::vec3 remaining = motion;
    CollisionFlags flags = CollisionFlags::None;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(remaining);
        // Nothing worth moving is left; this also guards the division by length below.
        if (length < 1e-6f) {
            break;
        }
        const btVector3 from = ToBullet(position);
        const btVector3 to = ToBullet(position + remaining);
        SweepQuery query(impl->entries, entry, from, to);
        impl->world.convexSweepTest(&capsule, btTransform(upright, from), btTransform(upright, to),
                                    query);
        if (!query.hasHit()) {
            position += remaining;
            break;
        }
        const glm::vec3 direction = remaining / length;
        const glm::vec3 normal = glm::normalize(ToGlm(query.m_hitNormalWorld));
        const float travelled = query.m_closestHitFraction * length;
        // Stop at the surface, then step back from it by the skin.
        position += direction * travelled + normal * controller.skinWidth;
        flags = flags | SideOf(normal);
        remaining = direction * (length - travelled);
        // Removes the part that runs into the surface so the rest slides along it. A motion of
        // (3,-4,0) has length 5; meeting a floor at fraction 0.5 leaves (1.5,-2,0), and taking out
        // the normal part gives (1.5,0,0) for the next pass. Whatever is left after the last pass
        // is dropped.
        remaining -= normal * glm::dot(remaining, normal);
    }
    // The loop moved the capsule's centre, so its scaled offset comes off again: a centre 1 up at
    // scale 2, ending at height 5, puts the transform at 3.
    transform.SetPosition(position - shape.center * scale);
    return flags;
}

}  // namespace engine
