#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace backend {

// Plays the audio module's voices on a sound card through OpenAL Soft. Each clip becomes an AL
// buffer the first time it plays; voices share a pool of AL sources. Positional voices fade
// linearly from minDistance to silence at maxDistance; a voice with no spatial blend plays at
// the listener.
class OpenAlOutput : public engine::AudioOutput {
public:
    // The default sound device, or the one named. Without one it logs a single warning and
    // returns nullptr; the game then keeps its silent output.
    static std::unique_ptr<OpenAlOutput> Create(const std::string& deviceName = {});
    // Mixes into memory instead of a sound card, for tests and offline captures: Render
    // hands out the stereo mix. Nullptr when this OpenAL cannot render to memory.
    static std::unique_ptr<OpenAlOutput> CreateLoopback(int sampleRate = 44100);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // The next `frames` frames of a loopback mix, interleaved left and right; empty for a
    // sound card.
    std::vector<float> Render(int frames);
    // Holds the whole device while the application is away (in a browser: suspends its
    // AudioContext, so not even a voice already queued goes on); false when this OpenAL cannot.
    bool SetSuspended(bool suspended);

    void StartVoice(const engine::VoiceStart& start, const engine::VoiceParams& params) override;
    void UpdateVoice(engine::VoiceId id, const engine::VoiceParams& params) override;
    void StopVoice(engine::VoiceId id) override;
    void SetListener(const engine::ListenerPose& pose) override;

private:
    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
};

}  // namespace backend
