/*
 * Passes a behaviour's switch and routine calls on to the current World, whose routine runner
 * holds the running routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the call, so IsEnabledSelf already gives the new value.
    enabled = value;
    World::Current().RefreshEnabled(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Current().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    World::Current().Routines().StopAll(*this);
}

}  // namespace engine
