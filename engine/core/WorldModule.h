#pragma once

#include <optional>

#include "engine/core/FramePhase.h"

namespace engine {

// A part of the engine that the world keeps, one per world, made on first use. A module that
// takes part in the frame names its phase in `kPhase` (hiding this one); it then runs at that
// place of every frame, whenever it was made. One without a phase only holds state.
class WorldModule {
public:
    static constexpr std::optional<FramePhase> kPhase = std::nullopt;

    virtual ~WorldModule() = default;
    // In the fixed-steps phase, around each fixed step: before its FixedUpdate callbacks, and
    // at its end once every module's FixedStep has run (physics included), when the poses are
    // those of the step.
    virtual void BeforeFixedStep() {}
    virtual void AfterFixedStep() {}
    // In the fixed-steps phase: once per fixed step, after the FixedUpdate callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // In any other phase: once per frame, after the world's own work of that phase.
    virtual void FrameTick() {}
};

}  // namespace engine
