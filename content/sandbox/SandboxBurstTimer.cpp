/*
 * Emits bursts from an endless routine begun in Start and from direct calls to Burst, both adding
 * to one counter.
 */
#include "content/sandbox/SandboxBurstTimer.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"

namespace content {

using namespace engine;

void SandboxBurstTimer::Burst() {
    ParticleSystem* system = particles.Get();
    if (!system) {
        Log::Warning("SandboxBurstTimer: '" + GetGameObject().Name() + "' has no particle system");
        return;
    }
    system->Emit(system->burstCount);
    ++bursts;
}

void SandboxBurstTimer::Start() {
    StartRoutine(Tick());
}

Routine SandboxBurstTimer::Tick() {
    while (true) {
        // Waits first, so the first timed burst comes one interval after the start.
        co_await WaitForSeconds{interval};
        Burst();
    }
}

}  // namespace content
