#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <LinearMath/btTransformUtil.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Solid shapes closer than this count as touching, so a body resting on the floor does not
// flicker between contact and no contact as the solver settles it.
constexpr float kSolidContactOffset = 0.01f;
// Rays of infinite length are cut here; the broadphase needs an end point.
constexpr float kLongestRay = 1e6f;
// Enough slides for a corner between two walls and the floor.
constexpr int kMaxSlides = 4;
// Below this, a shape is too thin for Bullet's margins; ray casts still use the exact size.
constexpr float kThinnest = 1e-3f;
constexpr float kBoxMargin = 0.04f;
// Measured on the bullet benchmark: 1 pass per insert casts at 0.94x raw Bullet, 4 at about
// 0.6x, and more gains little.
constexpr int kRebalancePasses = 4;

enum class Motion { Static, Kinematic, Dynamic };
enum class PairKind { Trigger, Collision };

btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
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

// One registered collider. Colliders unregister in OnDisable, which always comes before their
// destruction, so the raw pointers here never outlive their objects.
struct Entry {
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
    // This entry's tight bounds in the ray tree of its layer; stale while listed among that
    // layer's moves.
    btDbvtNode* rayLeaf = nullptr;
    // Its place in that list, or -1.
    int rayMoveIndex = -1;

    btRigidBody* Body() const { return btRigidBody::upcast(object.get()); }
    bool IsDynamic() const { return key.motion == Motion::Dynamic; }
};

// A pair of touching colliders, the lower instance id first.
struct Contact {
    int idA = 0;
    int idB = 0;
    PairKind kind = PairKind::Trigger;
    int slotA = 0;
    int slotB = 0;
    unsigned generationA = 0;
    unsigned generationB = 0;
    glm::vec3 point{0.f};
    // From B towards A.
    glm::vec3 normal{0.f};
    // A's velocity minus B's.
    glm::vec3 relativeVelocity{0.f};
    // Active list only: the enter callbacks have run.
    bool entered = false;

    bool Involves(int slot, unsigned generation) const {
        return (slotA == slot && generationA == generation) ||
               (slotB == slot && generationB == generation);
    }
};

bool PairLess(const Contact& a, const Contact& b) {
    return std::tie(a.idA, a.idB, a.kind) < std::tie(b.idA, b.idB, b.kind);
}

bool SamePair(const Contact& a, const Contact& b) {
    return a.idA == b.idA && a.idB == b.idB && a.kind == b.kind;
}

struct Event {
    bool enter = false;
    Contact contact;
    Collider* a = nullptr;
    Collider* b = nullptr;
};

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
    const bool trigger =
        !static_cast<const btCollisionObject*>(a.m_clientObject)->hasContactResponse() ||
        !static_cast<const btCollisionObject*>(b.m_clientObject)->hasContactResponse();
    if (trigger && !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

template <class Call>
void ForEachBehaviour(GameObject& object, Call&& call) {
    // Indexes: a callback may add components.
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsAlive()) {
            continue;
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            call(*behaviour);
        }
    }
}

CollisionFlags SideOf(const glm::vec3& normal) {
    if (normal.y > 0.7f) {
        return CollisionFlags::Below;
    }
    if (normal.y < -0.7f) {
        return CollisionFlags::Above;
    }
    return CollisionFlags::Sides;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::Count;
}

}  // namespace

struct PhysicsWorld::Impl {
    class PairFilter : public btOverlapFilterCallback {
    public:
        explicit PairFilter(const Impl& impl) : impl(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return impl.KindOf(impl.EntryOf(a), impl.EntryOf(b), nullptr);
        }

    private:
        const Impl& impl;
    };

    // Nearest hit of a ray (or every hit), with exact shapes behind the ray trees' bounds.
    class RayQuery final : public btDbvt::ICollide {
    public:
        RayQuery(Impl& impl, const glm::vec3& origin, const glm::vec3& direction, float length,
                 std::vector<RaycastHit>* all)
            : impl(impl), origin(origin), direction(direction), length(length), all(all) {}

        void Run(int layerMask) {
            btVector3 inverse;
            unsigned signs[3];
            for (int axis = 0; axis < 3; ++axis) {
                inverse[axis] = direction[axis] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[axis];
                signs[axis] = inverse[axis] < 0.f;
            }
            const btVector3 from = ToBullet(origin);
            const btVector3 to = ToBullet(origin + direction * length);
            const btVector3 none(0.f, 0.f, 0.f);
            for (auto layers = static_cast<std::uint32_t>(layerMask); layers != 0;
                 layers &= layers - 1) {
                const btDbvt& tree =
                    impl.RayTree(static_cast<std::size_t>(std::countr_zero(layers)));
                if (tree.m_root) {
                    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, none, none,
                                         impl.rayStack, *this);
                }
            }
        }

        void Process(const btDbvtNode* leaf) override {
            const Entry& entry = impl.At(leaf->dataAsInt);
            float distance = 0.f;
            glm::vec3 normal(0.f);
            const float reach = all ? length : nearestDistance;
            if (!entry.geometry.Raycast(origin, direction, reach, distance, normal)) {
                return;
            }
            if (all) {
                all->push_back({Ref<Collider>(entry.collider), origin + direction * distance,
                                normal, distance});
            } else if (!nearest || distance < nearestDistance || entry.id < nearest->id) {
                nearest = &entry;
                nearestDistance = distance;
                nearestNormal = normal;
            }
        }

        Impl& impl;
        glm::vec3 origin;
        glm::vec3 direction;
        float length;
        std::vector<RaycastHit>* all;
        const Entry* nearest = nullptr;
        float nearestDistance = length;
        glm::vec3 nearestNormal{0.f};
    };

    // A character's capsule sweep: solid colliders it may collide with, and only surfaces
    // it moves into, so a capsule resting against a wall can still step away from it.
    class SweepQuery : public btCollisionWorld::ClosestConvexResultCallback {
    public:
        SweepQuery(const Impl& impl, const Entry& mover, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), impl(impl), mover(mover), motion(to - from) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry& other = impl.EntryOf(proxy);
            return !other.key.trigger &&
                   &other.collider->GetGameObject() != &mover.collider->GetGameObject() &&
                   !impl.Ignored(other.key.layer, mover.key.layer);
        }

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const btVector3 normal =
                normalInWorldSpace ? result.m_hitNormalLocal
                                   : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                         result.m_hitNormalLocal;
            if (normal.dot(motion) >= 0.f) {
                return m_closestHitFraction;
            }
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }

    private:
        const Impl& impl;
        const Entry& mover;
        btVector3 motion;
    };

    Impl() {
        // Many objects move every step (bullets): find their new pairs tree against tree once
        // per step rather than one moved object at a time.
        broadphase.m_deferedcollide = true;
        dispatcher.setNearCallback(NearCallback);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBullet(appliedGravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        // The colliders may already be gone (the world is being torn down): touch only Bullet.
        for (Entry& entry : entries) {
            if (entry.object) {
                world.removeCollisionObject(entry.object.get());
            }
        }
    }

    // ---- entries ------------------------------------------------------------------------

    const Entry& EntryOf(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return entries[static_cast<std::size_t>(object->getUserIndex())];
    }

    Entry& At(int slot) { return entries[static_cast<std::size_t>(slot)]; }
    const Entry& At(int slot) const { return entries[static_cast<std::size_t>(slot)]; }

    bool Ignored(int layerA, int layerB) const {
        return (ignoreMatrix[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
    }

    // Whether two colliders meet, and how: through a trigger, or as solids of which at least
    // one is a dynamic body.
    bool KindOf(const Entry& a, const Entry& b, PairKind* kind) const {
        if (&a.collider->GetGameObject() == &b.collider->GetGameObject() ||
            Ignored(a.key.layer, b.key.layer)) {
            return false;
        }
        PairKind found = PairKind::Trigger;
        if (!a.key.trigger && !b.key.trigger) {
            if (!a.IsDynamic() && !b.IsDynamic()) {
                return false;
            }
            found = PairKind::Collision;
        }
        if (kind) {
            *kind = found;
        }
        return true;
    }

    int AllocateSlot() {
        if (!freeSlots.empty()) {
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        entries.emplace_back();
        // Room for every slot to be freed at once, made here where the entry table grows anyway:
        // unregistering a collider mid-frame then never allocates.
        freeSlots.reserve(entries.capacity());
        return static_cast<int>(entries.size()) - 1;
    }

    BuildKey KeyOf(const Entry& entry, const glm::vec3& scale) const {
        BuildKey key;
        key.shape = entry.collider->Shape();
        key.scale = scale;
        key.layer = entry.collider->GetGameObject().Layer();
        if (!ValidLayer(key.layer)) {
            key.layer = Layers::Default;
        }
        key.trigger = entry.collider->isTrigger;
        if (const Rigidbody* body = entry.rigidbody) {
            key.motion = body->isKinematic ? Motion::Kinematic : Motion::Dynamic;
            if (key.motion == Motion::Dynamic) {
                key.mass = body->mass;
                key.useGravity = body->useGravity;
                key.freezeRotation = body->freezeRotation;
            }
        }
        return key;
    }

    std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry) const {
        switch (geometry.kind) {
            case ShapeKind::Box: {
                const glm::vec3 half = glm::max(geometry.halfExtents, glm::vec3(kThinnest));
                auto box = std::make_unique<btBoxShape>(ToBullet(half));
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

    // Capsules stay upright; other shapes turn with the transform.
    btTransform PoseOf(const Entry& entry) const {
        const glm::quat turn = entry.geometry.kind == ShapeKind::Capsule
                                   ? glm::quat(1.f, 0.f, 0.f, 0.f)
                                   : entry.rotation;
        return btTransform(ToBullet(turn), ToBullet(entry.geometry.center));
    }

    static btDbvtVolume RayVolume(const Entry& entry) {
        const Bounds bounds = entry.geometry.WorldBounds();
        return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
    }

    // Takes the transform's pose into the entry's geometry. Its ray leaf follows when a ray
    // next needs its layer: most moving things (bullets) are on layers no ray looks at.
    void Place(int slot, const Transform& transform, const glm::vec3& scale) {
        Entry& entry = At(slot);
        entry.position = transform.Position();
        entry.rotation = transform.Rotation();
        entry.geometry = ColliderGeometry(entry.key.shape, entry.position, entry.rotation, scale);
        const auto layer = static_cast<std::size_t>(entry.key.layer);
        if (!entry.rayLeaf) {
            entry.rayLeaf = rayTrees[layer].insert(RayVolume(entry), nullptr);
            entry.rayLeaf->dataAsInt = slot;
            ++rayInserts[layer];
        } else if (entry.rayMoveIndex < 0) {
            entry.rayMoveIndex = static_cast<int>(rayMoves[layer].size());
            rayMoves[layer].push_back(slot);
        }
    }

    // Takes an entry off its layer's list of moves, the last one listed taking its place. Lists
    // of layers no ray looks at are never emptied by a ray; pooled colliders that come and go
    // on them would otherwise be listed again at every use.
    void Unlist(Entry& entry) {
        if (entry.rayMoveIndex < 0) {
            return;
        }
        std::vector<int>& moves = rayMoves[static_cast<std::size_t>(entry.key.layer)];
        const int last = moves.back();
        moves[static_cast<std::size_t>(entry.rayMoveIndex)] = last;
        At(last).rayMoveIndex = entry.rayMoveIndex;
        moves.pop_back();
        entry.rayMoveIndex = -1;
    }

    const btDbvt& RayTree(std::size_t layer) {
        for (const int slot : rayMoves[layer]) {
            Entry& entry = At(slot);
            entry.rayMoveIndex = -1;
            btDbvtVolume volume = RayVolume(entry);
            rayTrees[layer].update(entry.rayLeaf, volume);
        }
        rayMoves[layer].clear();
        return rayTrees[layer];
    }

    void Invalidate(int slot) {
        Entry& entry = At(slot);
        if (!entry.needsBuild) {
            entry.needsBuild = true;
            pending.push_back({slot, entry.generation});
        }
    }

    void BuildPending() {
        if (pending.empty()) {
            return;
        }
        for (const auto& [slot, generation] : pending) {
            const Entry& entry = At(slot);
            if (entry.collider && entry.generation == generation && entry.needsBuild) {
                Build(slot);
            }
        }
        pending.clear();
        Rebalance();
    }

    // Leaves inserted one by one in the order a level lays them out make a lopsided tree;
    // re-inserting a few leaves for each one added keeps ray casts near the cost of a
    // balanced tree, without the allocations of a full rebuild.
    void Rebalance() {
        for (std::size_t layer = 0; layer < rayTrees.size(); ++layer) {
            if (rayInserts[layer] > 0) {
                rayTrees[layer].optimizeIncremental(kRebalancePasses * rayInserts[layer]);
                rayInserts[layer] = 0;
            }
        }
    }

    void RemoveObject(Entry& entry) {
        if (!entry.object) {
            return;
        }
        if (entry.rigidbody && entry.IsDynamic()) {
            const btRigidBody* body = entry.Body();
            entry.rigidbody->velocity = ToGlm(body->getLinearVelocity());
            entry.rigidbody->angularVelocity = ToGlm(body->getAngularVelocity());
        }
        world.removeCollisionObject(entry.object.get());
        entry.object.reset();
        entry.shape.reset();
        Unlist(entry);
        rayTrees[static_cast<std::size_t>(entry.key.layer)].remove(entry.rayLeaf);
        entry.rayLeaf = nullptr;
    }

    // (Re)creates the entry's Bullet object from the collider, its rigid body and transform.
    void Build(int slot) {
        Entry& entry = At(slot);
        RemoveObject(entry);
        entry.needsBuild = false;
        const Transform& transform = entry.collider->GetTransform();
        const glm::vec3 scale = transform.LossyScale();
        entry.key = KeyOf(entry, scale);
        Place(slot, transform, scale);
        entry.shape = MakeShape(entry.geometry);
        if (entry.rigidbody) {
            entry.object = MakeBody(entry);
        } else {
            entry.object = std::make_unique<btCollisionObject>();
            entry.object->setCollisionShape(entry.shape.get());
            entry.object->setWorldTransform(PoseOf(entry));
            entry.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        btCollisionObject& object = *entry.object;
        object.setUserIndex(slot);
        if (entry.key.trigger) {
            object.setCollisionFlags(object.getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        if (btRigidBody* body = entry.Body()) {
            world.addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        } else {
            world.addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                     btBroadphaseProxy::AllFilter);
        }
        // Only dynamic bodies stay awake: Bullet then refreshes their bounds itself, while
        // the sync refreshes the others only when they move.
        object.forceActivationState(entry.IsDynamic() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    std::unique_ptr<btRigidBody> MakeBody(const Entry& entry) const {
        const bool dynamic = entry.IsDynamic();
        const float mass = dynamic ? std::max(entry.key.mass, 1e-4f) : 0.f;
        btVector3 inertia(0.f, 0.f, 0.f);
        if (dynamic) {
            entry.shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.shape.get(), inertia);
        info.m_startWorldTransform = PoseOf(entry);
        auto body = std::make_unique<btRigidBody>(info);
        if (!dynamic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            return body;
        }
        if (entry.key.freezeRotation || entry.geometry.kind == ShapeKind::Capsule) {
            body->setAngularFactor(0.f);
        }
        if (!entry.key.useGravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0.f, 0.f, 0.f));
        }
        body->setLinearVelocity(ToBullet(entry.rigidbody->velocity));
        body->setAngularVelocity(ToBullet(entry.rigidbody->angularVelocity));
        return body;
    }

    // Pushes a transform's changes into Bullet; dt > 0 inside a step, where a kinematic body
    // also learns the velocity of its move so that it pushes what it meets.
    void Sync(int slot, float dt) {
        Entry& entry = At(slot);
        const Transform& transform = entry.collider->GetTransform();
        const glm::vec3 scale = transform.LossyScale();
        if (!(KeyOf(entry, scale) == entry.key)) {
            Build(slot);
            return;
        }
        btRigidBody* kinematic = entry.key.motion == Motion::Kinematic ? entry.Body() : nullptr;
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        if (position == entry.position && rotation == entry.rotation) {
            if (kinematic && dt > 0.f) {
                kinematic->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
                kinematic->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
            }
            return;
        }
        const btTransform before = entry.object->getWorldTransform();
        const bool turned = rotation != entry.rotation;
        Place(slot, transform, scale);
        const btTransform pose = PoseOf(entry);
        entry.object->setWorldTransform(pose);
        entry.object->setInterpolationWorldTransform(pose);
        if (kinematic && dt > 0.f) {
            kinematic->setLinearVelocity((pose.getOrigin() - before.getOrigin()) / dt);
            btVector3 angular(0.f, 0.f, 0.f);
            if (turned) {
                btVector3 axis;
                btScalar angle = 0.f;
                btTransformUtil::calculateDiffAxisAngle(before, pose, axis, angle);
                angular = axis * angle / dt;
            }
            kinematic->setAngularVelocity(angular);
        }
        world.updateSingleAabb(entry.object.get());
    }

    void SyncAll(float dt) {
        BuildPending();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].collider) {
                Sync(static_cast<int>(i), dt);
            }
        }
    }

    void WriteBack(int slot) {
        Entry& entry = At(slot);
        Transform& transform = entry.collider->GetTransform();
        const btTransform& pose = entry.object->getWorldTransform();
        const bool upright = entry.geometry.kind == ShapeKind::Capsule;
        const glm::quat rotation = upright ? entry.rotation : ToGlm(pose.getRotation());
        const glm::vec3 offset = entry.key.shape.center * entry.key.scale;
        transform.SetPosition(ToGlm(pose.getOrigin()) - (upright ? offset : rotation * offset));
        if (!upright) {
            transform.SetRotation(rotation);
        }
        Place(slot, transform, entry.key.scale);
    }

    // The body as the rigid body's settings are now (mass, kinematic...), not as the last
    // step left it, so that a force right after a change uses the new values.
    btRigidBody& FreshBody(int slot) {
        BuildPending();
        Sync(slot, 0.f);
        return *At(slot).Body();
    }

    glm::vec3 VelocityOf(const Entry& entry) const {
        if (entry.IsDynamic()) {
            return entry.velocityBeforeStep;
        }
        const btRigidBody* body = entry.Body();
        return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.f);
    }

    // ---- rigid bodies -------------------------------------------------------------------

    // Gives a registered rigid body the first collider of its object that has none yet.
    void AttachBody(Rigidbody& body) {
        const auto& components = body.GetGameObject().Components();
        for (const auto& component : components) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->IsAlive() && collider->physicsSlot >= 0 &&
                !At(collider->physicsSlot).rigidbody) {
                At(collider->physicsSlot).rigidbody = &body;
                body.physicsSlot = collider->physicsSlot;
                Invalidate(collider->physicsSlot);
                return;
            }
        }
    }

    void DetachBody(Rigidbody& body) {
        const int slot = body.physicsSlot;
        if (slot < 0) {
            return;
        }
        RemoveObject(At(slot));
        At(slot).rigidbody = nullptr;
        body.physicsSlot = -1;
        Invalidate(slot);
    }

    // ---- contacts -----------------------------------------------------------------------

    void GatherContacts() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const int points = manifold->getNumContacts();
            if (points == 0) {
                continue;
            }
            const int slot0 = manifold->getBody0()->getUserIndex();
            const int slot1 = manifold->getBody1()->getUserIndex();
            PairKind kind = PairKind::Trigger;
            if (!KindOf(At(slot0), At(slot1), &kind)) {
                continue;
            }
            int deepest = 0;
            for (int p = 1; p < points; ++p) {
                if (manifold->getContactPoint(p).getDistance() <
                    manifold->getContactPoint(deepest).getDistance()) {
                    deepest = p;
                }
            }
            const btManifoldPoint& point = manifold->getContactPoint(deepest);
            const float reach = kind == PairKind::Trigger ? 0.f : kSolidContactOffset;
            const bool touching = point.getDistance() < reach;
            const glm::vec3 where =
                (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            const glm::vec3 normalOnB = ToGlm(point.m_normalWorldOnB);
            if (kind == PairKind::Trigger) {
                // Triggers have no solver that needs contact history: judge each step on
                // freshly found points only, never on points carried over from earlier poses.
                manifold->clearManifold();
            }
            if (touching) {
                current.push_back(MakeContact(slot0, slot1, kind, where, normalOnB));
            }
        }
        std::sort(current.begin(), current.end(), PairLess);
        current.erase(std::unique(current.begin(), current.end(), SamePair), current.end());
    }

    Contact MakeContact(int slot0, int slot1, PairKind kind, const glm::vec3& point,
                        const glm::vec3& normalOnBody1) const {
        // Bullet's normal points from body 1 towards body 0.
        glm::vec3 normal = normalOnBody1;
        if (At(slot0).id > At(slot1).id) {
            std::swap(slot0, slot1);
            normal = -normal;
        }
        Contact contact;
        contact.idA = At(slot0).id;
        contact.idB = At(slot1).id;
        contact.kind = kind;
        contact.slotA = slot0;
        contact.slotB = slot1;
        contact.generationA = At(slot0).generation;
        contact.generationB = At(slot1).generation;
        contact.point = point;
        contact.normal = normal;
        contact.relativeVelocity = VelocityOf(At(slot0)) - VelocityOf(At(slot1));
        return contact;
    }

    Event MakeEvent(bool enter, const Contact& contact) const {
        return {enter, contact, At(contact.slotA).collider, At(contact.slotB).collider};
    }

    // Compares this step's touching pairs with the active ones: exits for pairs that ended,
    // enters for pairs that began, both in pair order, exits first.
    void Compare() {
        merged.clear();
        enters.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < active.size() || j < current.size()) {
            if (j == current.size() || (i < active.size() && PairLess(active[i], current[j]))) {
                events.push_back(MakeEvent(false, active[i]));
                --At(active[i].slotA).contacts;
                --At(active[i].slotB).contacts;
                ++i;
            } else if (i == active.size() || PairLess(current[j], active[i])) {
                merged.push_back(current[j]);
                enters.push_back(MakeEvent(true, current[j]));
                ++At(current[j].slotA).contacts;
                ++At(current[j].slotB).contacts;
                ++j;
            } else {
                merged.push_back(current[j]);
                merged.back().entered = active[i].entered;
                ++i;
                ++j;
            }
        }
        active.swap(merged);
        events.insert(events.end(), enters.begin(), enters.end());
    }

    // Ends every contact of a collider leaving the world; the exits wait in the event queue.
    void EndContacts(int slot) {
        Entry& entry = At(slot);
        if (entry.contacts == 0) {
            return;
        }
        const unsigned generation = entry.generation;
        for (const Contact& contact : active) {
            if (!contact.Involves(slot, generation)) {
                continue;
            }
            if (contact.entered) {
                events.push_back(MakeEvent(false, contact));
            }
            --At(contact.slotA).contacts;
            --At(contact.slotB).contacts;
        }
        std::erase_if(active,
                      [&](const Contact& contact) { return contact.Involves(slot, generation); });
    }

    bool StillRegistered(int slot, unsigned generation) const {
        const Entry& entry = At(slot);
        return entry.collider && entry.generation == generation;
    }

    Contact* FindActive(const Contact& contact) {
        auto found = std::lower_bound(active.begin(), active.end(), contact, PairLess);
        return found != active.end() && SamePair(*found, contact) ? &*found : nullptr;
    }

    // Runs the queued callbacks. Callbacks that disable colliders queue more exits, which run
    // in the same loop; enters of colliders that left meanwhile are dropped.
    void Dispatch() {
        if (dispatching) {
            return;
        }
        dispatching = true;
        for (std::size_t k = 0; k < events.size(); ++k) {
            const Event event = events[k];
            if (event.enter) {
                const Contact& c = event.contact;
                Contact* record = nullptr;
                if (StillRegistered(c.slotA, c.generationA) &&
                    StillRegistered(c.slotB, c.generationB)) {
                    record = FindActive(c);
                }
                if (!record) {
                    continue;
                }
                record->entered = true;
            }
            Deliver(event);
        }
        events.clear();
        dispatching = false;
    }

    static void Deliver(const Event& event) {
        const Contact& c = event.contact;
        if (c.kind == PairKind::Trigger) {
            SendTrigger(*event.a, *event.b, event.enter);
            SendTrigger(*event.b, *event.a, event.enter);
            return;
        }
        SendCollision(*event.a, event.enter,
                      {event.b, &event.b->GetGameObject(), c.point, c.normal, c.relativeVelocity});
        SendCollision(
            *event.b, event.enter,
            {event.a, &event.a->GetGameObject(), c.point, -c.normal, -c.relativeVelocity});
    }

    static void SendTrigger(Collider& receiver, Collider& other, bool enter) {
        ForEachBehaviour(receiver.GetGameObject(), [&](Behaviour& behaviour) {
            if (enter) {
                behaviour.OnTriggerEnter(other);
            } else {
                behaviour.OnTriggerExit(other);
            }
        });
    }

    static void SendCollision(Collider& receiver, bool enter, Collision collision) {
        ForEachBehaviour(receiver.GetGameObject(), [&](Behaviour& behaviour) {
            if (enter) {
                behaviour.OnCollisionEnter(collision);
            } else {
                behaviour.OnCollisionExit(collision);
            }
        });
    }

    // ---- step -----------------------------------------------------------------------------

    void Step(float dt) {
        SyncAll(dt);
        if (Physics::gravity != appliedGravity) {
            appliedGravity = Physics::gravity;
            world.setGravity(ToBullet(appliedGravity));
        }
        bool anyDynamic = false;
        for (Entry& entry : entries) {
            if (entry.collider && entry.IsDynamic()) {
                anyDynamic = true;
                ApplyDrag(entry, dt);
            }
        }
        if (anyDynamic) {
            world.stepSimulation(dt, 0);
        } else {
            // Nothing to integrate: contacts are all that is needed.
            world.performDiscreteCollisionDetection();
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].collider && entries[i].IsDynamic()) {
                WriteBack(static_cast<int>(i));
            }
        }
        GatherContacts();
        Compare();
        Dispatch();
    }

    void ApplyDrag(Entry& entry, float dt) {
        btRigidBody& body = *entry.Body();
        const Rigidbody& settings = *entry.rigidbody;
        body.setLinearVelocity(body.getLinearVelocity() /
                               (1.f + std::max(0.f, settings.drag) * dt));
        body.setAngularVelocity(body.getAngularVelocity() /
                                (1.f + std::max(0.f, settings.angularDrag) * dt));
        entry.velocityBeforeStep = ToGlm(body.getLinearVelocity());
    }

    // ---- state --------------------------------------------------------------------------

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};
    glm::vec3 appliedGravity = Physics::gravity;

    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<std::pair<int, unsigned>> pending;
    // Bounds of the colliders of each layer, for ray casts that need only some layers.
    std::array<btDbvt, Layers::Count> rayTrees;
    std::array<int, Layers::Count> rayInserts{};
    std::array<std::vector<int>, Layers::Count> rayMoves;
    btAlignedObjectArray<const btDbvtNode*> rayStack;
    // Bit b of row a: layers a and b ignore each other.
    std::array<std::uint32_t, Layers::Count> ignoreMatrix{};

    // Sorted by pair; reused every step so that stepping allocates nothing once warm.
    std::vector<Contact> active;
    std::vector<Contact> current;
    std::vector<Contact> merged;
    std::vector<Event> enters;
    std::vector<Event> events;
    bool dispatching = false;
};

PhysicsWorld::PhysicsWorld() {
    // Before the first Bullet object, so that all of Bullet's blocks come from the pool.
    BulletAllocator::Install();
    impl = std::make_unique<Impl>();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    impl->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl->SyncAll(0.f);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("IgnoreLayerCollision: no layer " + std::to_string(layerA) + " or " +
                     std::to_string(layerB));
        return;
    }
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) {
        return;
    }
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    impl->ignoreMatrix[a] ^= 1u << b;
    if (a != b) {
        impl->ignoreMatrix[b] ^= 1u << a;
    }
    // The broadphase settled its pairs with the old matrix: re-enter the affected objects.
    for (std::size_t i = 0; i < impl->entries.size(); ++i) {
        const Entry& entry = impl->entries[i];
        if (entry.collider && (entry.key.layer == layerA || entry.key.layer == layerB)) {
            impl->Invalidate(static_cast<int>(i));
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && impl->Ignored(layerA, layerB);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit) {
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance >= 0.f)) {
        return false;
    }
    impl->BuildPending();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    Impl::RayQuery query(*impl, origin, unit, reach, nullptr);
    query.Run(layerMask);
    if (!query.nearest) {
        return false;
    }
    hit.collider = Ref<Collider>(query.nearest->collider);
    hit.distance = query.nearestDistance;
    hit.point = origin + unit * query.nearestDistance;
    hit.normal = query.nearestNormal;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             int layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance >= 0.f)) {
        return 0;
    }
    impl->BuildPending();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    Impl::RayQuery query(*impl, origin, unit, reach, &hits);
    query.Run(layerMask);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return std::make_pair(a.distance, a.collider->GetInstanceID()) <
               std::make_pair(b.distance, b.collider->GetInstanceID());
    });
    return static_cast<int>(hits.size());
}

void PhysicsWorld::Register(Collider& collider) {
    const int slot = impl->AllocateSlot();
    Entry& entry = impl->At(slot);
    entry.collider = &collider;
    entry.id = collider.GetInstanceID();
    ++entry.generation;
    entry.contacts = 0;
    entry.needsBuild = false;
    collider.physicsSlot = slot;
    Rigidbody* body = collider.GetComponent<Rigidbody>();
    if (body && body->registered && body->physicsSlot < 0) {
        entry.rigidbody = body;
        body->physicsSlot = slot;
    }
    impl->Invalidate(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int slot = collider.physicsSlot;
    if (slot < 0) {
        return;
    }
    Entry& entry = impl->At(slot);
    Rigidbody* body = entry.rigidbody;
    impl->EndContacts(slot);
    impl->RemoveObject(entry);
    entry.collider = nullptr;
    entry.rigidbody = nullptr;
    collider.physicsSlot = -1;
    impl->freeSlots.push_back(slot);
    if (body) {
        body->physicsSlot = -1;
        impl->AttachBody(*body);
    }
    impl->Dispatch();
}

void PhysicsWorld::Register(Rigidbody& body) {
    body.registered = true;
    impl->AttachBody(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    body.registered = false;
    impl->DetachBody(body);
}

glm::vec3 PhysicsWorld::BodyVelocity(int slot, bool angular) {
    const btRigidBody& body = impl->FreshBody(slot);
    return ToGlm(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(int slot, bool angular, const glm::vec3& value) {
    btRigidBody& body = impl->FreshBody(slot);
    if (angular) {
        body.setAngularVelocity(ToBullet(value));
    } else {
        body.setLinearVelocity(ToBullet(value));
    }
}

void PhysicsWorld::AddBodyForce(int slot, const glm::vec3& force, ForceMode mode) {
    btRigidBody& body = impl->FreshBody(slot);
    if (!impl->At(slot).IsDynamic()) {
        return;
    }
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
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
    impl->BuildPending();
    const Entry& entry = impl->At(slot);
    Transform& transform = controller.GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    const ColliderShape shape = controller.Shape();
    const ColliderGeometry geometry(shape, transform.Position(), transform.Rotation(), scale);
    btCapsuleShape capsule(std::max(geometry.radius, kThinnest), 2.f * geometry.halfSegment);
    const btQuaternion upright = btQuaternion::getIdentity();
    glm::vec3 position = geometry.center;
    glm::vec3 remaining = motion;
    CollisionFlags flags = CollisionFlags::None;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) {
            break;
        }
        const btVector3 from = ToBullet(position);
        const btVector3 to = ToBullet(position + remaining);
        Impl::SweepQuery query(*impl, entry, from, to);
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
        remaining -= normal * glm::dot(remaining, normal);
    }
    transform.SetPosition(position - shape.center * scale);
    return flags;
}

}  // namespace engine
