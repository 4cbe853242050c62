#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

// Runs every started routine once per frame, in the order they were started. A routine
// belongs to a behaviour and ends with that behaviour's object being deactivated or destroyed.
class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    void Tick();
    int RunningCount() const;

private:
    struct Entry {
        std::uint64_t id;
        const Behaviour* owner;
        std::shared_ptr<Liveness> ownerLife;
        Routine routine;
        bool stopped = false;
    };

    bool OwnerCanRun(const Entry& entry) const;
    // Runs one stretch; false when the routine has ended (an exception is logged there).
    bool Step(Entry& entry);
    void Compact();

    // A deque keeps entries in place while a running routine starts others.
    std::deque<Entry> entries;
    std::uint64_t nextId = 1;
    // Destroying a routine's frame while it is running is undefined, so ended routines are
    // only removed between stretches.
    int runningDepth = 0;
};

}  // namespace engine
