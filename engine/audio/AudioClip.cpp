/*
 * Builds mono clips from float samples or from 16-bit PCM, which is converted first and then takes
 * the same constructor. A rate of zero or less is stored as 0, and Length relies on that to avoid
 * dividing by it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/Log.h"

namespace engine {

namespace {
int CheckedRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) {
        return sampleRate;
    }
    Log::Warning("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                 " is not positive; the clip plays as silence");
    return 0;
}

std::vector<float> ToFloat(std::span<const std::int16_t> pcm) {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Maps -32768 to exactly -1, while 32767 ends just below 1.
        out[i] = static_cast<float>(pcm[i]) / 32768.f;
    }
    return out;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : Object(std::move(name)), samples(std::move(samples)) {
    // Name() is read because the parameter has already been moved from.
    this->sampleRate = CheckedRate(Name(), sampleRate);
}

AudioClip::AudioClip(std::string name, std::span<const std::int16_t> samples, int sampleRate)
    : AudioClip(std::move(name), ToFloat(samples), sampleRate) {}

float AudioClip::Length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.f;
}

}  // namespace engine
