#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;

// How a voice sounds this frame. Values arrive sanitised: gain >= 0 (already 0 when muted),
// spatialBlend in [0, 1], 0 <= minDistance <= maxDistance, pitch >= 0.
struct VoiceParams {
    // The source's volume times the one-shot scale, or 0 while muted.
    float gain = 1.f;
    bool muted = false;
    bool loop = false;
    bool paused = false;
    float pitch = 1.f;
    // World position of the source.
    glm::vec3 position{0.f};
    // 0 plays at the listener whatever the position; 1 is fully positional.
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
};

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    // Instance id of the source that plays the voice.
    int sourceId = 0;
    // A one-shot rides on top of its source; the other kind is the source's own clip.
    bool oneShot = false;
    // Seconds into the clip, for a voice that carries on on a new output.
    double offset = 0.0;
};

// Where the sound is heard from, in world space.
struct ListenerPose {
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    glm::vec3 up{0.f, 1.f, 0.f};
};

// Where the audio module sends what should be heard. The module owns the playback state
// (time, loop, end of clip); an output only turns voices into sound, so a recording output and
// a sound card behave the same to the game. All calls come from the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void StartVoice(const VoiceStart& start, const VoiceParams& params) = 0;
    // Once a frame for every voice that goes on.
    virtual void UpdateVoice(VoiceId id, const VoiceParams& params) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    // Once a frame, before the voices.
    virtual void SetListener(const ListenerPose& pose) = 0;
};

}  // namespace engine
