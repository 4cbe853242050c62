#pragma once

#include <cstdint>
#include <vector>

namespace content {

// Oscillators, noise and envelopes for the sounds we make in code. Each call renders one voice
// into its own block, so a recipe can render a recurring note once and mix copies of it.
// Everything is deterministic: noise comes from a seeded hash, never from a clock.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // Linear attack, then an exponential fall; every voice also fades out over its last few
    // milliseconds so it never ends on a jump.
    struct Envelope {
        double seconds = 0.2;
        double attack = 0.002;
        // Time constant of the fall; 0 holds the level until the end.
        double decay = 0.0;
        float amplitude = 1.f;
    };

    // A pitched oscillator with an optional exponential glide, vibrato and a swept low-pass.
    struct Tone {
        Wave wave = Wave::Sine;
        double frequency = 440.0;
        // Frequency reached after glideTime; 0 keeps the pitch.
        double glideTo = 0.0;
        double glideTime = 0.0;
        double vibratoHz = 0.0;
        // Fraction of the frequency.
        double vibratoDepth = 0.0;
        // Low-pass cutoff at the start, falling exponentially to cutoffEnd; 0 leaves it open.
        double cutoff = 0.0;
        double cutoffEnd = 0.0;
        double resonance = 0.707;
        Envelope envelope;
    };

    // Two-operator FM: an inharmonic ratio gives metal, an integer ratio bells. The index
    // dies away faster than the level, so a hit starts harsh and rings pure.
    struct Fm {
        double carrier = 1000.0;
        double ratio = 1.41;
        double index = 3.0;
        double indexDecay = 0.05;
        Envelope envelope;
    };

    // White noise through an optional high-pass (lowCut) and low-pass (highCut).
    struct Noise {
        double lowCut = 0.0;
        double highCut = 0.0;
        std::uint32_t seed = 1;
        Envelope envelope;
    };

    static std::vector<float> Render(const Tone& tone, int sampleRate);
    static std::vector<float> Render(const Fm& fm, int sampleRate);
    static std::vector<float> Render(const Noise& noise, int sampleRate);

    // Equal temperament, A4 (note 69) = 440 Hz.
    static double NoteHz(double midiNote);
    // A repeatable pseudo-random value in [0, 1) for (seed, index).
    static float Scatter(std::uint32_t seed, std::uint32_t index);
};

}  // namespace content
