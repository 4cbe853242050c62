#pragma once

#include <span>
#include <utility>
#include <vector>

namespace content {

// The canvas a sound is mixed on: voices are added at times in seconds. A one-shot canvas grows
// to fit what is put on it; a looping canvas has a fixed length, and whatever runs past its end
// carries on from its start, so the loop point falls inside the sound instead of cutting it.
class SoundBuffer {
public:
    // A one-shot canvas, empty until something is mixed onto it.
    explicit SoundBuffer(int sampleRate);
    // A one-shot canvas that starts out holding `samples`.
    SoundBuffer(int sampleRate, std::vector<float> samples);
    // A loop of exactly `seconds`.
    SoundBuffer(int sampleRate, double seconds);

    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }
    std::vector<float> TakeSamples() { return std::move(samples); }

    void Mix(std::span<const float> voice, double atSeconds, float gain = 1.f);
    // Scales the whole sound so its loudest stretch has the RMS `loudness`, rounding off peaks
    // with a soft knee so none reaches `peakLimit`; a silent sound stays silent. Works sample
    // by sample, so a loop stays seamless.
    void Normalise(float loudness, float peakLimit);

    // RMS of the loudest 100 ms: near what the ear judges, for a click as for a chord.
    static float Loudness(std::span<const float> samples, int sampleRate);

private:
    int sampleRate;
    bool loops;
    std::vector<float> samples;
};

}  // namespace content
