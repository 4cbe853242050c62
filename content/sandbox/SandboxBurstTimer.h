#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace content {

// Throws a burst from its particle system every `interval` seconds of game time, and whenever
// asked (the sandbox's button), counting them for the run's summary.
class SandboxBurstTimer : public engine::Behaviour {
public:
    // The burst may sit on another object than the timer.
    engine::Ref<engine::ParticleSystem> particles;
    float interval = 1.f;
    int bursts = 0;

    void Burst();

protected:
    void Start() override;

private:
    engine::Routine Tick();
};

}  // namespace content
