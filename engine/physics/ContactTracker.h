#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RaycastHit.h"

class btCollisionDispatcher;

namespace engine {

class Collider;

// The pairs of colliders that touch, step after step, and the enter and exit callbacks their
// changes make: all exits of a step first, then all enters, each group in pair order. Beside
// them, the colliders that sweeps entered during the step, for their movers' listeners.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsEntries& entries) : entries(entries) {}

    // This step's touching pairs, from the manifolds the step left, compared with the last
    // step's: the changes wait in the event queue.
    void Update(btCollisionDispatcher& dispatcher);
    // Ends every contact of a collider leaving the world; the exits wait in the event queue.
    void EndContacts(int slot);
    // Runs the queued callbacks. Callbacks that disable colliders queue more exits, which run
    // in the same loop; enters of colliders that left meanwhile are dropped.
    void Dispatch();

    // One collider (in `slot`) that a sweep of `mover` entered; `last` closes the sweep.
    void QueueSweepHit(Collider& mover, const RaycastHit& hit, int slot, bool last);
    // Hands the queued sweep hits to the SweepListener behaviours of their movers, in the
    // order they were queued. A hit whose collider left the world meanwhile is dropped, as
    // an enter is; a mover destroyed meanwhile hears nothing more.
    void DeliverSweeps();

private:
    struct SweepHit {
        Ref<Collider> mover;
        RaycastHit hit;
        int slot = 0;
        unsigned generation = 0;
        bool last = false;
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

    struct Event {
        bool enter = false;
        Contact contact;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    static bool PairLess(const Contact& a, const Contact& b);
    static bool SamePair(const Contact& a, const Contact& b);
    static void Deliver(const Event& event);

    void Gather(btCollisionDispatcher& dispatcher);
    // Compares this step's touching pairs with the active ones: exits for pairs that ended,
    // enters for pairs that began, both in pair order, exits first.
    void Compare();
    Contact MakeContact(int slot0, int slot1, PairKind kind, const glm::vec3& point,
                        const glm::vec3& normalOnBody1) const;
    Event MakeEvent(bool enter, const Contact& contact) const;
    bool StillRegistered(int slot, unsigned generation) const;
    Contact* FindActive(const Contact& contact);

    PhysicsEntries& entries;
    // Sorted by pair; reused every step so that stepping allocates nothing once warm.
    std::vector<Contact> active;
    std::vector<Contact> current;
    std::vector<Contact> merged;
    std::vector<Event> enters;
    std::vector<Event> events;
    std::vector<SweepHit> sweeps;
    bool dispatching = false;
};

}  // namespace engine
