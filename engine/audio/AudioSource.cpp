/*
 * Passes play and stop requests to the world's AudioSystem, which holds the voices; the source
 * itself keeps only its settings and the paused flag. Starting a sound needs an active source,
 * while stopping and the queries also work when there is no audio module.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    // The flag covers every voice of the source, so paused one-shots resume here too.
    paused = false;
    World::Current().Module<AudioSystem>().PlayWhole(*this);
}

void AudioSource::Stop() {
    paused = false;
    if (AudioSystem* system = World::Current().FindModule<AudioSystem>()) {
        system->StopAll(*this);
    }
}

void AudioSource::Pause() {
    paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource '" + GetGameObject().Name() + "': PlayOneShot without a clip");
        return;
    }
    // The paused flag is left as it is: a one-shot added to a paused source waits for UnPause.
    if (CanPlay("PlayOneShot")) {
        World::Current().Module<AudioSystem>().PlayOneShot(*this, std::move(oneShot), volumeScale);
    }
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = World::Current().FindModule<AudioSystem>();
    // A voice counts from the moment it is requested, before the output has started it.
    return !paused && system && system->HasVoices(*this);
}

double AudioSource::PlaybackTime() const {
    const AudioSystem* system = World::Current().FindModule<AudioSystem>();
    return system ? system->WholeTime(*this) : 0.0;
}

void AudioSource::OnEnable() {
    Behaviour::OnEnable();
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stop also clears the paused flag, so a source that was paused does not come back on still
    // held.
    Stop();
    Behaviour::OnDisable();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    // A switched-off source is silent by definition; say so, since the call is likely a slip.
    Log::Warning("AudioSource '" + GetGameObject().Name() + "': " + what +
                 " ignored, the source is not active");
    return false;
}

}  // namespace engine
