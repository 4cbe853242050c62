/*
 * Turns the requests of sources into voices and steers an output with them. Play and PlayOneShot
 * only add a voice to the list; FrameTick later starts it on the output, and from the following
 * tick on advances its time and sends fresh parameters until it ends or its source is gone. The
 * onOutput flag keeps both sides in step, so a stop is sent only for a voice the output was told
 * about. Listeners are kept in the order they came on, and the first active one gives the pose.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Limiting alone does not reliably get rid of NaN, so non-finite settings are replaced before they
// are clamped.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// The source's settings as the output may take them, without further checks.
VoiceParams ParamsFor(const AudioSource& source, float volumeScale, bool oneShot) {
    VoiceParams params;
    const float volume = std::clamp(Finite(source.volume, 0.f), 0.f, 1.f);
    params.muted = source.mute;
    // Only the volume is capped at 1; a one-shot's scale may lift the gain above it, so volume 0.5
    // at scale 3 gives 1.5.
    params.gain = source.mute ? 0.f : volume * std::max(Finite(volumeScale, 0.f), 0.f);
    params.loop = !oneShot && source.loop;
    params.paused = source.IsPaused();
    params.pitch = std::max(Finite(source.pitch, 1.f), 0.f);
    params.position = source.GetTransform().Position();
    params.spatialBlend = std::clamp(Finite(source.spatialBlend, 0.f), 0.f, 1.f);
    params.minDistance = std::max(Finite(source.minDistance, 1.f), 0.f);
    // Builds on the minimum checked just above, so the order matters: a minimum of 10 and a
    // maximum of 5 give 10 and 10.
    params.maxDistance = std::max(Finite(source.maxDistance, 500.f), params.minDistance);
    return params;
}

// Turns away null, empty and zero-rate clips alike, since the last two have length 0. Advance
// relies on this when it takes a remainder by the length.
bool Playable(const std::shared_ptr<AudioClip>& clip) {
    return clip && clip->Length() > 0.f;
}
}  // namespace

AudioSystem::AudioSystem() : output(std::make_unique<RecordingAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> replacement) {
    output = replacement ? std::move(replacement) : std::make_unique<RecordingAudioOutput>();
    output->SetListener(CurrentListenerPose());
    for (Voice& voice : voices) {
        const AudioSource* source = voice.source.Get();
        // The new output knows no voices yet. One whose source is gone is not handed over, and
        // clearing its flag keeps FrameTick from sending a stop for it. Requests that had not
        // started stay requests, for FrameTick to start.
        voice.onOutput = voice.onOutput && source;
        if (voice.onOutput) {
            output->StartVoice(
                {voice.id, voice.clip, source->GetInstanceID(), voice.oneShot, voice.time},
                ParamsFor(*source, voice.volumeScale, voice.oneShot));
        }
    }
}

AudioListener* AudioSystem::ActiveListener() const {
    for (const Ref<AudioListener>& ref : listeners) {
        if (AudioListener* listener = ref.Get(); listener && listener->IsActiveAndEnabled()) {
            return listener;
        }
    }
    return nullptr;
}

void AudioSystem::FrameTick() {
    output->SetListener(CurrentListenerPose());
    const double dt = Time::unscaledDeltaTime;
    // The index moves on only when a voice stays, since erasing shifts the next one into its
    // place.
    for (std::size_t i = 0; i < voices.size();) {
        Voice& voice = voices[i];
        const AudioSource* source = voice.source.Get();
        if (!source) {
            EndVoice(voice);
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const VoiceParams params = ParamsFor(*source, voice.volumeScale, voice.oneShot);
        // A voice asked for during this frame starts at its beginning; it moves from the next.
        if (voice.onOutput && !params.paused && !Advance(voice, params, dt)) {
            EndVoice(voice);
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (voice.onOutput) {
            output->UpdateVoice(voice.id, params);
        } else {
            output->StartVoice(
                {voice.id, voice.clip, source->GetInstanceID(), voice.oneShot, voice.time}, params);
            voice.onOutput = true;
        }
        ++i;
    }
}

void AudioSystem::PlayWhole(AudioSource& source) {
    // The old play ends even when the new clip turns out to be unplayable, so Play without a clip
    // silences it.
    EndVoices(source, false);
    if (Playable(source.clip)) {
        AddVoice(source, source.clip, 1.f, false);
    }
}

void AudioSystem::PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip,
                              float volumeScale) {
    if (Playable(clip)) {
        AddVoice(source, std::move(clip), volumeScale, true);
    }
}

void AudioSystem::StopAll(const AudioSource& source) {
    EndVoices(source, true);
}

bool AudioSystem::HasVoices(const AudioSource& source) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& voice) { return voice.source.Get() == &source; });
}

double AudioSystem::WholeTime(const AudioSource& source) const {
    for (const Voice& voice : voices) {
        if (!voice.oneShot && voice.source.Get() == &source) {
            return voice.time;
        }
    }
    return 0.0;
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first keeps a listener from being listed twice, puts a returning one at the end and
    // drops dead references along the way.
    RemoveListener(listener);
    listeners.emplace_back(&listener);
    if (listeners.size() > 1 && !warnedAboutListeners) {
        warnedAboutListeners = true;
        Log::Warning("More than one audio listener is on; sound is heard from '" +
                     ActiveListener()->GetGameObject().Name() + "'");
    }
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners,
                  [&](const Ref<AudioListener>& ref) { return !ref || ref.Get() == &listener; });
}

void AudioSystem::AddVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                           bool oneShot) {
    Voice voice;
    voice.id = nextVoiceId++;
    voice.source = Ref<AudioSource>(&source);
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    // onOutput is still false, so a voice added and stopped before the next tick never reaches the
    // output.
    voices.push_back(std::move(voice));
}

void AudioSystem::EndVoices(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(voices, [&](const Voice& voice) {
        if (voice.source.Get() != &source || (voice.oneShot && !oneShotsToo)) {
            return false;
        }
        // The stop goes out from inside the predicate, while the voice and its id still exist;
        // erase_if drops it afterwards.
        EndVoice(voice);
        return true;
    });
}

void AudioSystem::EndVoice(const Voice& voice) {
    if (voice.onOutput) {
        output->StopVoice(voice.id);
    }
}

// Time moves by dt times pitch, so pitch 0 holds the voice. For a 2 second clip at 1.9, a dt of
// 0.2 at pitch 1 gives 2.1: a loop wraps to 0.1, anything else ends. The remainder also copes with
// a step longer than the whole clip.
bool AudioSystem::Advance(Voice& voice, const VoiceParams& params, double dt) {
    const double length = voice.clip->Length();
    voice.time += dt * params.pitch;
    if (voice.time < length) {
        return true;
    }
    if (params.loop) {
        voice.time = std::fmod(voice.time, length);
        return true;
    }
    return false;
}

// Without an active listener the default pose stands: at the origin, facing +z with +y up.
ListenerPose AudioSystem::CurrentListenerPose() const {
    ListenerPose pose;
    if (const AudioListener* listener = ActiveListener()) {
        const Transform& transform = listener->GetTransform();
        pose.position = transform.Position();
        pose.forward = transform.Forward();
        pose.up = transform.Up();
    }
    return pose;
}

}  // namespace engine
