#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A mono sound held in memory as float samples in [-1, 1]. Clips are assets: sources and the
// sound library share them through std::shared_ptr, and an output may upload each one once.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // 16-bit PCM, as a synthesiser or a decoder hands it over.
    AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate);

    const std::vector<float>& Samples() const { return samples; }
    int SampleCount() const { return static_cast<int>(samples.size()); }
    // Samples per second; 0 for a clip made with an unusable rate, which then plays as silence.
    int SampleRate() const { return sampleRate; }
    // Seconds.
    float Length() const;

private:
    std::vector<float> samples;
    int sampleRate = 0;
};

}  // namespace engine
