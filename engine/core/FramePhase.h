#pragma once

#include <cstddef>

namespace engine {

// The parts of one frame, in the order World::Step runs them. The order is fixed here, not by
// which module happens to be used first: the sound of a frame is sent only after that frame's
// tweens and particles have moved what it plays from, and a scene load never sees objects a
// destroy of the same frame still holds.
enum class FramePhase {
    // Pointer events queued since the last frame reach the event system.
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
    StoreFlush,
    // Memory of what was destroyed this frame is given back.
    Release,
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Release) + 1;

}  // namespace engine
