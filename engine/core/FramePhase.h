#pragma once

#include <cstddef>

namespace engine {

// The parts of one tick, in the order World::Tick runs them, then the part of a display frame
// that follows its ticks. The order is fixed here, not by which module happens to be used
// first: the sound of a tick is sent only after that tick's tweens and particles have moved
// what it plays from, and a scene load never sees objects a destroy of the same tick still
// holds.
enum class FramePhase {
    // Pointer events queued since the last tick reach the event system.
    Input,
    // Start of every behaviour that became active and enabled since.
    Starts,
    // Zero or more fixed steps from scaled time; each runs the FixedUpdates, then the modules
    // of this phase (physics, with its trigger and collision callbacks).
    FixedSteps,
    Updates,
    Routines,
    Tweens,
    Particles,
    // Callbacks that the outside services hand back on the main thread (ads, analytics).
    ServiceEvents,
    Audio,
    Destroys,
    SceneLoads,
    // Memory of what was destroyed this tick is given back.
    Release,
    // Once per display frame, after its ticks: the preference store writes its file if a value
    // changed. A file write per tick would buy nothing a player could see.
    StoreFlush,
};

inline constexpr std::size_t kFramePhaseCount =
    static_cast<std::size_t>(FramePhase::StoreFlush) + 1;
// The phases of a tick are those up to this one.
inline constexpr FramePhase kLastTickPhase = FramePhase::Release;

}  // namespace engine
