#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// The world's sound: keeps what every source plays, advances it on unscaled time once a frame
// and tells the output which voices start, change and stop. The output is a silent recording
// one until the application hands over a real one.
class AudioSystem : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::Audio;

    AudioSystem();
    ~AudioSystem() override;

    AudioOutput& Output() { return *output; }
    // Voices that are playing carry on, from where they are, on the new output. A null output
    // puts a fresh recording one in its place.
    void SetOutput(std::unique_ptr<AudioOutput> replacement);

    // Voices now playing, one-shots included.
    int VoiceCount() const { return static_cast<int>(voices.size()); }
    // The listener that is heard from, or nullptr.
    AudioListener* ActiveListener() const;

    void FrameTick() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.f;
        bool oneShot = false;
        // Seconds into the clip.
        double time = 0.0;
        // Started on the output; until then the voice is only a request of this frame.
        bool onOutput = false;
    };

    void PlayWhole(AudioSource& source);
    void PlayOneShot(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void StopAll(const AudioSource& source);
    bool HasVoices(const AudioSource& source) const;
    double WholeTime(const AudioSource& source) const;
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void AddVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                  bool oneShot);
    // Ends voices of `source` (the whole-source play only, or all) at once.
    void EndVoices(const AudioSource& source, bool oneShotsToo);
    void EndVoice(const Voice& voice);
    // Moves the voice on by this frame; false once it has reached its end.
    static bool Advance(Voice& voice, const VoiceParams& params, double dt);
    ListenerPose CurrentListenerPose() const;

    std::unique_ptr<AudioOutput> output;
    std::vector<Voice> voices;
    std::vector<Ref<AudioListener>> listeners;
    VoiceId nextVoiceId = 1;
    bool warnedAboutListeners = false;
};

}  // namespace engine
