/*
 * Turns Bullet's contact manifolds into enter and exit callbacks on the objects involved. Update
 * gathers the pairs touching now, compares them with the `active` list and queues the differences
 * as events; Dispatch delivers them later, so callbacks do not run in the middle of the
 * comparison. EndContacts closes the contacts of one slot while its entry is still in place.
 * `active` must stay sorted by PairLess, because both the comparison and the lookup depend on that
 * order. Hits from swept movers wait in a queue of their own until DeliverSweeps.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SweepListener.h"

namespace engine {

namespace {

// Solid shapes closer than this count as touching, so a body resting on the floor does not
// flicker between contact and no contact as the solver settles it.
constexpr float kSolidContactOffset = 0.01f;

// Every live component of `object` that is a `Listener`. Indexes: a callback may add
// components.
template <class Listener, class Call>
void ForEachAlive(GameObject& object, Call&& call) {
    const auto& components = object.Components();
    // The count is taken once, so components added by a callback do not hear of this event; the
    // second test in the loop covers a list that has shrunk meanwhile.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsAlive()) {
            continue;
        }
        if (auto* listener = dynamic_cast<Listener*>(component)) {
            call(*listener);
        }
    }
}

// Tells one side only; Deliver calls it once for each side.
void SendTrigger(Collider& receiver, Collider& other, bool enter) {
    ForEachAlive<Behaviour>(receiver.GetGameObject(), [&](Behaviour& behaviour) {
        if (enter) {
            behaviour.OnTriggerEnter(other);
        } else {
            behaviour.OnTriggerExit(other);
        }
    });
}

void SendCollision(Collider& receiver, bool enter, Collision collision) {
    ForEachAlive<Behaviour>(receiver.GetGameObject(), [&](Behaviour& behaviour) {
        if (enter) {
            behaviour.OnCollisionEnter(collision);
        } else {
            behaviour.OnCollisionExit(collision);
        }
    });
}

}  // namespace

// Orders by ids, then by kind, so a pair that changes between solid and trigger counts as one
// contact ending and another beginning.
bool ContactTracker::PairLess(const Contact& a, const Contact& b) {
    return std::tie(a.idA, a.idB, a.kind) < std::tie(b.idA, b.idB, b.kind);
}

// Holds exactly when PairLess is false both ways, as the duplicate removal and the merge require.
bool ContactTracker::SamePair(const Contact& a, const Contact& b) {
    return a.idA == b.idA && a.idB == b.idB && a.kind == b.kind;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Gather(dispatcher);
    Compare();
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold for shapes that are merely near each other, so one without
        // points is no contact.
        if (points == 0) {
            continue;
        }
        // The user index of a collision object serves as its slot in `entries`.
        const int slot0 = manifold->getBody0()->getUserIndex();
        const int slot1 = manifold->getBody1()->getUserIndex();
        PairKind kind = PairKind::Trigger;
        if (!entries.KindOf(entries.At(slot0), entries.At(slot1), &kind)) {
            continue;
        }
        // Distances are negative where shapes overlap, so the smallest marks the deepest point,
        // and that one stands for the whole contact.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() <
                manifold->getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        // A gap of 0.004 counts as touching between solids but not for a trigger, which needs real
        // overlap.
        const float reach = kind == PairKind::Trigger ? 0.f : kSolidContactOffset;
        const bool touching = point.getDistance() < reach;
        // `point` refers into the manifold, so everything needed from it is copied out before a
        // trigger's manifold is cleared below.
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
    // Sorting brings duplicates of a pair together, which std::unique needs, and gives Compare the
    // order its merge relies on.
    std::sort(current.begin(), current.end(), PairLess);
    current.erase(std::unique(current.begin(), current.end(), SamePair), current.end());
}

ContactTracker::Contact ContactTracker::MakeContact(int slot0, int slot1, PairKind kind,
                                                    const glm::vec3& point,
                                                    const glm::vec3& normalOnBody1) const {
    // Bullet's normal points from body 1 towards body 0.
    glm::vec3 normal = normalOnBody1;
    // The lower id always becomes side A, so a pair looks the same whichever way Bullet reports
    // it. With ids 7 and 3 the slots are swapped and the normal is flipped, and it still points
    // from B towards A.
    if (entries.At(slot0).id > entries.At(slot1).id) {
        std::swap(slot0, slot1);
        normal = -normal;
    }
    const PhysicsEntry& a = entries.At(slot0);
    const PhysicsEntry& b = entries.At(slot1);
    Contact contact;
    contact.idA = a.id;
    contact.idB = b.id;
    contact.kind = kind;
    contact.slotA = slot0;
    contact.slotB = slot1;
    // Slots can be reused; the generation tells later whether a slot still holds the same
    // registration.
    contact.generationA = a.generation;
    contact.generationB = b.generation;
    contact.point = point;
    contact.normal = normal;
    // Taken after the swap so that its sign matches A and B.
    contact.relativeVelocity = a.Velocity() - b.Velocity();
    return contact;
}

// Looks up the colliders now, while the slots still hold them: Dispatch delivers exits without
// consulting the slots again.
ContactTracker::Event ContactTracker::MakeEvent(bool enter, const Contact& contact) const {
    return {enter, contact, entries.At(contact.slotA).collider, entries.At(contact.slotB).collider};
}

// Walks both sorted lists side by side. With (1,2) and (1,5) active and (1,5) and (3,4) current,
// (1,2) exits, (1,5) stays and (3,4) enters. The entries' contact counts follow along, since
// EndContacts uses them to skip its search.
void ContactTracker::Compare() {
    merged.clear();
    enters.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < active.size() || j < current.size()) {
        if (j == current.size() || (i < active.size() && PairLess(active[i], current[j]))) {
            // Built from the old record, so the exit reports where the shapes last touched.
            events.push_back(MakeEvent(false, active[i]));
            --entries.At(active[i].slotA).contacts;
            --entries.At(active[i].slotB).contacts;
            ++i;
        } else if (i == active.size() || PairLess(current[j], active[i])) {
            merged.push_back(current[j]);
            // Held apart so that this update's exits are queued before its enters.
            enters.push_back(MakeEvent(true, current[j]));
            ++entries.At(current[j].slotA).contacts;
            ++entries.At(current[j].slotB).contacts;
            ++j;
        } else {
            // A lasting contact takes the new point, normal and velocity but keeps `entered`;
            // without that flag EndContacts would drop its exit.
            merged.push_back(current[j]);
            merged.back().entered = active[i].entered;
            ++i;
            ++j;
        }
    }
    // Swapping keeps both buffers' memory for the next update.
    active.swap(merged);
    events.insert(events.end(), enters.begin(), enters.end());
}

// Must run while the slot still holds its entry, because the generation and the colliders for the
// exit events are read from there.
void ContactTracker::EndContacts(int slot) {
    PhysicsEntry& entry = entries.At(slot);
    if (entry.contacts == 0) {
        return;
    }
    const unsigned generation = entry.generation;
    for (const Contact& contact : active) {
        if (!contact.Involves(slot, generation)) {
            continue;
        }
        // A contact whose enter was never delivered ends silently; Dispatch then finds no record
        // for the queued enter and skips it too.
        if (contact.entered) {
            events.push_back(MakeEvent(false, contact));
        }
        --entries.At(contact.slotA).contacts;
        --entries.At(contact.slotB).contacts;
    }
    // Removal waits until the loop over `active` is done, and it preserves the order the binary
    // search needs.
    std::erase_if(active,
                  [&](const Contact& contact) { return contact.Involves(slot, generation); });
}

bool ContactTracker::StillRegistered(int slot, unsigned generation) const {
    const PhysicsEntry& entry = entries.At(slot);
    return entry.collider && entry.generation == generation;
}

// Binary search in `active`; the pointer holds only until that list next changes.
ContactTracker::Contact* ContactTracker::FindActive(const Contact& contact) {
    auto found = std::lower_bound(active.begin(), active.end(), contact, PairLess);
    return found != active.end() && SamePair(*found, contact) ? &*found : nullptr;
}

void ContactTracker::Dispatch() {
    // A callback may lead back here. The nested call returns at once, and the outer loop, which
    // checks the size on each pass, also delivers events queued meanwhile.
    if (dispatching) {
        return;
    }
    dispatching = true;
    for (std::size_t k = 0; k < events.size(); ++k) {
        // Copied, because a callback may queue events and so move the vector's storage.
        const Event event = events[k];
        if (event.enter) {
            const Contact& c = event.contact;
            Contact* record = nullptr;
            // An earlier callback may have removed either collider or ended the contact, so an
            // enter is checked again just before delivery.
            if (StillRegistered(c.slotA, c.generationA) &&
                StillRegistered(c.slotB, c.generationB)) {
                record = FindActive(c);
            }
            if (!record) {
                continue;
            }
            // Set before the callbacks run: if one of them removes a collider, EndContacts sees
            // that the enter was sent and queues the matching exit.
            record->entered = true;
        }
        Deliver(event);
    }
    events.clear();
    dispatching = false;
}

// B receives the mirror image of A's data. If A falls at (0, -3, 0) onto a resting B, A is told
// (0, -3, 0) and B (0, 3, 0).
void ContactTracker::Deliver(const Event& event) {
    const Contact& c = event.contact;
    if (c.kind == PairKind::Trigger) {
        SendTrigger(*event.a, *event.b, event.enter);
        SendTrigger(*event.b, *event.a, event.enter);
        return;
    }
    SendCollision(*event.a, event.enter,
                  {event.b, &event.b->GetGameObject(), c.point, c.normal, c.relativeVelocity});
    SendCollision(*event.b, event.enter,
                  {event.a, &event.a->GetGameObject(), c.point, -c.normal, -c.relativeVelocity});
}

// Keeps the generation beside the slot so that delivery can tell whether the collider that was hit
// is still registered.
void ContactTracker::QueueSweepHit(Collider& mover, const RaycastHit& hit, int slot, bool last) {
    sweeps.push_back({Ref<Collider>(mover), hit, slot, entries.At(slot).generation, last});
}

void ContactTracker::DeliverSweeps() {
    // By index, and each hit moved out first: a listener may sweep again, which queues more.
    for (std::size_t k = 0; k < sweeps.size(); ++k) {
        const SweepHit sweep = std::move(sweeps[k]);
        Collider* mover = sweep.mover.Get();
        // The mover may be gone by the time its hit is delivered; then nobody is left to tell.
        if (!mover) {
            continue;
        }
        // If the collider that was hit has left, only the hit is dropped; the final entry of a
        // sweep still reports that the sweep is done.
        const bool hit = StillRegistered(sweep.slot, sweep.generation);
        ForEachAlive<SweepListener>(mover->GetGameObject(), [&](SweepListener& listener) {
            if (hit) {
                listener.OnSweepHit(sweep.hit);
            }
            // Handling the hit may have destroyed the mover's collider.
            if (sweep.last && sweep.mover) {
                listener.OnSweepDone();
            }
        });
    }
    sweeps.clear();
}

}  // namespace engine
