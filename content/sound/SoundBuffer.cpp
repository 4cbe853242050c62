#include "content/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr double loudnessWindowSeconds = 0.1;
// Fraction of the peak limit where the soft knee begins.
constexpr float kneeStart = 0.5f;
constexpr float maxKneeDrive = 2.f;
}  // namespace

SoundBuffer::SoundBuffer(int sampleRate) : sampleRate(sampleRate), loops(false) {}

SoundBuffer::SoundBuffer(int sampleRate, std::vector<float> samples)
    : sampleRate(sampleRate), loops(false), samples(std::move(samples)) {}

SoundBuffer::SoundBuffer(int sampleRate, double seconds)
    : sampleRate(sampleRate),
      loops(true),
      samples(
          std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * sampleRate)))) {}

void SoundBuffer::Mix(std::span<const float> voice, double atSeconds, float gain) {
    const auto start = static_cast<std::size_t>(std::lround(std::max(0.0, atSeconds) * sampleRate));
    if (!loops) {
        samples.resize(std::max(samples.size(), start + voice.size()), 0.f);
        float* target = samples.data() + start;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            target[i] += gain * voice[i];
        }
        return;
    }
    const std::size_t length = samples.size();
    std::size_t at = start % length;
    for (std::size_t done = 0; done < voice.size();) {
        const std::size_t run = std::min(voice.size() - done, length - at);
        float* target = samples.data() + at;
        const float* source = voice.data() + done;
        for (std::size_t i = 0; i < run; ++i) {
            target[i] += gain * source[i];
        }
        done += run;
        at = 0;
    }
}

void SoundBuffer::Normalise(float loudness, float peakLimit) {
    const float current = Loudness(samples, sampleRate);
    if (current <= 0.f) {
        return;
    }
    float peak = 0.f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    // Clicks and snaps carry far more peak than body. The soft knee rounds off at most
    // `maxKneeDrive` of overshoot, which the ear hardly notices on a transient; a sound that
    // would need more is turned down as a whole instead.
    const float gain = std::min(loudness / current, maxKneeDrive * peakLimit / peak);
    const float knee = kneeStart * peakLimit;
    const float headroom = peakLimit - knee;
    for (float& sample : samples) {
        const float level = std::abs(sample * gain);
        const float shaped =
            level <= knee ? level : knee + headroom * std::tanh((level - knee) / headroom);
        sample = std::copysign(shaped, sample);
    }
}

float SoundBuffer::Loudness(std::span<const float> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) {
        return 0.f;
    }
    const std::size_t window = std::clamp<std::size_t>(
        static_cast<std::size_t>(loudnessWindowSeconds * sampleRate), 1, samples.size());
    // A running sum of squares over a sliding window; doubles keep its drift far below the
    // quietest sound we make.
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

}  // namespace content
