#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// One voice as the recording output saw it.
struct RecordedVoice {
    VoiceId id = 0;
    std::string clipName;
    int sourceId = 0;
    bool oneShot = false;
    // The latest parameters sent for the voice.
    VoiceParams params;
    // The loudest the voice has been, so a short sound between two looks is not missed.
    float peakGain = 0.f;
    // Unscaled seconds of the world clock; stoppedAt is negative while it plays.
    double startedAt = 0.0;
    double stoppedAt = -1.0;

    bool Playing() const { return stoppedAt < 0.0; }
    bool Audible() const { return Playing() && !params.paused && params.gain > 0.f; }
};

// The silent output: remembers what played, where, how loud and whether muted. It is the
// default output of every world, so tests and the headless runner can check the sound.
class RecordingAudioOutput : public AudioOutput {
public:
    // Voices that still play are always kept; of the finished ones only the latest
    // `finishedLimit`, so a long run does not grow without bound.
    explicit RecordingAudioOutput(std::size_t finishedLimit = 256);

    void StartVoice(const VoiceStart& start, const VoiceParams& params) override;
    void UpdateVoice(VoiceId id, const VoiceParams& params) override;
    void StopVoice(VoiceId id) override;
    void SetListener(const ListenerPose& pose) override { listener = pose; }

    // Playing voices and the latest finished ones, in the order they started.
    const std::vector<RecordedVoice>& Voices() const { return voices; }
    std::vector<const RecordedVoice*> Playing() const;
    // Nullptr when the voice was never started or has been forgotten.
    const RecordedVoice* Find(VoiceId id) const;
    // Every voice ever started, forgotten ones included.
    std::uint64_t StartedCount() const { return startedCount; }
    const ListenerPose& Listener() const { return listener; }

private:
    RecordedVoice* FindMutable(VoiceId id);
    void ForgetOldFinished();

    std::vector<RecordedVoice> voices;
    std::size_t finishedLimit;
    std::size_t finishedCount = 0;
    std::uint64_t startedCount = 0;
    ListenerPose listener;
};

}  // namespace engine
