#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

// Plays sounds from its object's position. A source has one whole-source play of its own clip
// (Play) and any number of one-shots mixed on top (PlayOneShot); volume, mute, pitch and the
// spatial settings apply to all of them, every frame. Playback runs on unscaled time, so sound
// goes on while the game is paused; switching the source or its object off, or destroying
// either, ends everything it plays.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    // 0..1; values outside are clamped when played.
    float volume = 1.f;
    bool mute = false;
    // Applies to the whole-source play; a one-shot never loops.
    bool loop = false;
    // 0 is heard the same wherever the source is; 1 is fully positional.
    float spatialBlend = 0.f;
    // Full loudness up to minDistance, fading linearly to silence at maxDistance.
    float minDistance = 1.f;
    float maxDistance = 500.f;
    // Playback speed; 0 holds the sound, negative values count as 0.
    float pitch = 1.f;
    // Starts the clip each time the source comes on (created active, activated, enabled).
    bool playOnAwake = false;

    // Plays `clip` from the start, replacing a whole-source play already running; one-shots
    // go on. Resumes a paused source.
    void Play();
    // Ends the whole-source play and every one-shot.
    void Stop();
    // Holds everything the source plays, one-shots included, until UnPause (or Play).
    void Pause();
    void UnPause();
    // Mixes `oneShot` in once on top of whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);

    // True while anything of this source sounds (not while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Seconds into the whole-source play, 0 when there is none.
    double PlaybackTime() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    bool paused = false;
};

}  // namespace engine
