/*
 * Registers the listener with the world's AudioSystem while it is enabled; on the way out it
 * allows for the module being absent.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() {
    Behaviour::OnEnable();
    World::Current().Module<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = World::Current().FindModule<AudioSystem>()) {
        system->RemoveListener(*this);
    }
    Behaviour::OnDisable();
}

}  // namespace engine
