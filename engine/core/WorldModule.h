#pragma once

#include <optional>

#include "engine/core/FramePhase.h"

namespace engine {

// A part of the engine that the world keeps, one per world, made on first use. A module that
// takes part in the frame names its phase in `kPhase` (hiding this one); it then runs at that
// place of every tick (or frame, for a phase after the ticks), whenever it was made. One without a
// phase only holds state.
class WorldModule {
public:
    static constexpr std::optional<FramePhase> kPhase = std::nullopt;

    virtual ~WorldModule() = default;
    // Every module, phase or not, around each tick: before its first phase, and after its
    // last, when the poses are those the tick left.
    virtual void BeforeTick() {}
    virtual void AfterTick() {}
    // In the fixed-steps phase: once per fixed step, after the FixedUpdate callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // In any other phase: once per tick (or frame), after the world's own work of that phase.
    virtual void FrameTick() {}
};

}  // namespace engine
