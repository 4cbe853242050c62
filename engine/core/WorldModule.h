#pragma once

namespace engine {

// A part of the engine that the frame loop drives besides the components: physics runs in the
// fixed step, tweens and particles in the frame tick. Modules are made on first use.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    // Before the FixedUpdate callbacks of each fixed step.
    virtual void BeforeFixedStep() {}
    // After the FixedUpdate callbacks of each fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // At the end of each fixed step, once every module's FixedStep has run (physics included):
    // the poses are those of the step.
    virtual void AfterFixedStep() {}
    // After the routines of each frame.
    virtual void FrameTick() {}
};

}  // namespace engine
