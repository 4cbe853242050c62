/*
 * Keeps a list of particle systems without duplicates and advances each living one per frame tick,
 * on scaled or unscaled time as the system chooses.
 */
#include "engine/render/ParticleModule.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleModule::Add(ParticleSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) {
        systems.emplace_back(system);
    }
}

// Entries whose system no longer exists are swept out along the way.
void ParticleModule::Remove(ParticleSystem& system) {
    std::erase_if(systems,
                  [&](const Ref<ParticleSystem>& entry) { return !entry || entry == &system; });
}

void ParticleModule::FrameTick() {
    for (const Ref<ParticleSystem>& entry : systems) {
        if (ParticleSystem* system = entry.Get()) {
            system->Simulate(system->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
        }
    }
}

}  // namespace engine
