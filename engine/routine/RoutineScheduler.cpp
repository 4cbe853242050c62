/*
 * Keeps started routines in a deque and steps those that may still run once per tick, oldest
 * first. Stopping, a dead or inactive owner and a finished routine only flag the entry; Compact
 * erases flagged entries once no routine is on the stack. That lets a routine start or stop
 * others, or itself, from inside its own stretch.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/io/Log.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    if (!owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Routine not started: object '" + owner.GetGameObject().Name() +
                     "' is inactive");
        return {};
    }
    std::uint64_t id = nextId++;
    entries.push_back(Entry{id, &owner, owner.LivenessBlock(), std::move(routine)});
    // The first stretch runs now, inside the caller, as a routine always starts.
    Entry& entry = entries.back();
    if (!Step(entry)) {
        entry.stopped = true;
    }
    Compact();
    // The id is returned even if the first stretch ended the routine; stopping it then matches no
    // entry.
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : entries) {
        // Ids start at 1, so the empty handle matches nothing.
        if (entry.id == handle.id) {
            entry.stopped = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : entries) {
        if (entry.owner == &owner) {
            entry.stopped = true;
        }
    }
    Compact();
}

void RoutineScheduler::Tick() {
    // Routines started during the tick already ran their first stretch.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.stopped) {
            continue;
        }
        // An inactive owner ends the routine for good; activating the object again does not resume
        // it.
        if (!OwnerCanRun(entry) || !Step(entries[i])) {
            entries[i].stopped = true;
        }
    }
    Compact();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& entry) { return !entry.stopped; }));
}

bool RoutineScheduler::OwnerCanRun(const Entry& entry) const {
    // Liveness comes first: owner is a raw pointer and must not be followed once the behaviour is
    // gone.
    return entry.ownerLife->alive && entry.owner->GetGameObject().ActiveInHierarchy();
}

bool RoutineScheduler::Step(Entry& entry) {
    // A count, not a flag: Step nests when a routine starts another, and the inner return must not
    // let Compact erase the outer entry.
    ++runningDepth;
    Routine& routine = entry.routine;
    bool running = routine.Advance();
    --runningDepth;
    if (!running) {
        if (auto error = routine.Error()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
    }
    return running;
}

void RoutineScheduler::Compact() {
    if (runningDepth > 0) {
        return;
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.stopped; });
}

}  // namespace engine
