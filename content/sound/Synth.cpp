/*
 * Renders single voices into blocks of float samples. Each Render overload takes the block length
 * and one gain per sample from an EnvelopeRunner, and multiplies that gain with an oscillator, an
 * FM pair or hashed noise, the first and last optionally run through a StateVariableFilter. Phases
 * are counted in cycles, not radians, and wrapped back into [0, 1). No state outlives a call.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// Long enough to hide the cut at a voice's end, short enough not to soften a click.
constexpr double endFadeSeconds = 0.003;
// A swept filter recomputes its coefficients this often; finer steps are inaudible.
constexpr int filterUpdateSamples = 16;

// Runs the envelope sample by sample with one multiply per step instead of an exp.
class EnvelopeRunner {
public:
    // Times are truncated to whole samples: at 44100 Hz an attack of 0.002 s is 88 samples. Attack
    // and fade stay at 1 or more because Next divides by them; a total of 0 gives an empty block.
    // After decay seconds the repeated fall has brought the level to 1/e.
    EnvelopeRunner(const Synth::Envelope& envelope, int sampleRate)
        : attackSamples(std::max(1, static_cast<int>(envelope.attack * sampleRate))),
          fadeSamples(std::max(1, static_cast<int>(endFadeSeconds * sampleRate))),
          total(std::max(0, static_cast<int>(envelope.seconds * sampleRate))),
          amplitude(envelope.amplitude),
          fall(envelope.decay > 0.0 ? std::exp(-1.0 / (envelope.decay * sampleRate)) : 1.0) {}

    int Length() const { return total; }

    // Call once per output sample. The level stays at 1 during the attack, so the fall begins at
    // full height, and the end fade scales whichever stage is running.
    double Next() {
        double value = amplitude;
        if (index < attackSamples) {
            value *= static_cast<double>(index) / attackSamples;
        } else {
            value *= level;
            level *= fall;
        }
        // Reaches 0 on the last sample: with 8820 samples and a fade of 132, index 8688 is scaled
        // by 131/132 and index 8819 by 0.
        const int left = total - 1 - index;
        if (left < fadeSamples) {
            value *= std::max(0, left) / static_cast<double>(fadeSamples);
        }
        ++index;
        return value;
    }

private:
    int attackSamples;
    int fadeSamples;
    int total;
    double amplitude;
    double fall;
    double level = 1.0;
    int index = 0;
};

// Zavalishin's state-variable filter: unlike the textbook one it stays stable right up to
// Nyquist, which a swept cutoff reaches on high notes.
class StateVariableFilter {
public:
    struct Output {
        double low;
        double high;
    };

    // Leaves ic1 and ic2 alone, so a sweep can retune mid-voice without a jump. It has to run
    // before the first Process, as the zero coefficients would keep the low output silent;
    // resonance must not be 0.
    void Tune(double cutoff, double resonance, int sampleRate) {
        // The tangent runs off to infinity at half the sample rate, hence the cap: 19845 Hz at
        // 44100.
        const double limited = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
        const double g = std::tan(std::numbers::pi * limited / sampleRate);
        k = 1.0 / resonance;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    Output Process(double input) {
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, input - k * v1 - v2};
    }

private:
    double k = 1.414;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1 = 0.0;
    double ic2 = 0.0;
};

// Rounds off the step of a saw or square where it wraps, which otherwise folds back as a
// metallic hiss on high notes.
double PolyBlep(double phase, double step) {
    // The correction climbs from 0 to 1 in the last step before the wrap and from -1 back to 0 in
    // the first step after it. Subtracted from a saw, it brings both sides of the jump to 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Synth::Wave wave, double phase, double step) {
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(twoPi * phase);
        case Synth::Wave::Triangle:
            if (phase < 0.25) {
                return 4.0 * phase;
            }
            return phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
        // A square jumps twice per cycle, up at phase 0 and down at 0.5, so the second correction
        // is taken half a cycle on with the opposite sign.
        case Synth::Wave::Square: {
            const double naive = phase < 0.5 ? 1.0 : -1.0;
            return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
        }
        case Synth::Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

std::uint32_t Mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

std::vector<float> Synth::Render(const Tone& tone, int sampleRate) {
    EnvelopeRunner envelope(tone.envelope, sampleRate);
    std::vector<float> out(envelope.Length());
    const int glideSamples = static_cast<int>(tone.glideTime * sampleRate);
    const double glideStep = tone.glideTo > 0.0 && glideSamples > 0
                                 ? std::pow(tone.glideTo / tone.frequency, 1.0 / glideSamples)
                                 : 1.0;
    const bool filtered = tone.cutoff > 0.0;
    const double cutoffEnd = tone.cutoffEnd > 0.0 ? tone.cutoffEnd : tone.cutoff;
    // The cutoff moves once per 16 samples, so the exponent is scaled to match: 1600 samples make
    // 100 updates, each covering a hundredth of the sweep.
    const double cutoffStep =
        filtered && !out.empty()
            ? std::pow(cutoffEnd / tone.cutoff,
                       static_cast<double>(filterUpdateSamples) / static_cast<double>(out.size()))
            : 1.0;
    double cutoff = tone.cutoff;
    StateVariableFilter filter;
    double frequency = tone.frequency;
    double phase = 0.0;
    const double nyquistGuard = 0.45 * sampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double level = envelope.Next();
        // Vibrato bends this copy, so the wobble never builds up in the gliding frequency.
        double hz = frequency;
        if (tone.vibratoDepth > 0.0) {
            hz *= 1.0 + tone.vibratoDepth * std::sin(twoPi * tone.vibratoHz * i / sampleRate);
        }
        const double step = hz / sampleRate;
        // A partial above Nyquist would fold back as a wrong, lower pitch: drop it instead.
        double sample = hz < nyquistGuard ? Oscillate(tone.wave, phase, step) : 0.0;
        if (filtered) {
            // True at sample 0, so the filter is tuned before its first Process.
            if (i % filterUpdateSamples == 0) {
                filter.Tune(cutoff, tone.resonance, sampleRate);
                cutoff *= cutoffStep;
            }
            sample = filter.Process(sample).low;
        }
        out[i] = static_cast<float>(sample * level);
        phase = Wrap(phase + step);
        if (static_cast<int>(i) < glideSamples) {
            frequency *= glideStep;
        }
    }
    return out;
}

// The modulator shifts the carrier's phase by up to index radians. With the defaults a 1410 Hz
// modulator bends a 1000 Hz carrier, and the index falls from 3 to about 1.1 after 0.05 s.
std::vector<float> Synth::Render(const Fm& fm, int sampleRate) {
    EnvelopeRunner envelope(fm.envelope, sampleRate);
    std::vector<float> out(envelope.Length());
    const double carrierStep = fm.carrier / sampleRate;
    const double modulatorStep = fm.carrier * fm.ratio / sampleRate;
    const double indexFall =
        fm.indexDecay > 0.0 ? std::exp(-1.0 / (fm.indexDecay * sampleRate)) : 1.0;
    double carrier = 0.0;
    double modulator = 0.0;
    double index = fm.index;
    for (float& sample : out) {
        const double level = envelope.Next();
        sample = static_cast<float>(
            level * std::sin(twoPi * carrier + index * std::sin(twoPi * modulator)));
        carrier = Wrap(carrier + carrierStep);
        modulator = Wrap(modulator + modulatorStep);
        index *= indexFall;
    }
    return out;
}

std::vector<float> Synth::Render(const Noise& noise, int sampleRate) {
    EnvelopeRunner envelope(noise.envelope, sampleRate);
    std::vector<float> out(envelope.Length());
    StateVariableFilter highPass;
    StateVariableFilter lowPass;
    highPass.Tune(noise.lowCut, 0.707, sampleRate);
    lowPass.Tune(noise.highCut, 0.707, sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sample = 2.0 * Scatter(noise.seed, static_cast<std::uint32_t>(i)) - 1.0;
        if (noise.lowCut > 0.0) {
            sample = highPass.Process(sample).high;
        }
        if (noise.highCut > 0.0) {
            sample = lowPass.Process(sample).low;
        }
        out[i] = static_cast<float>(sample * envelope.Next());
    }
    return out;
}

double Synth::NoteHz(double midiNote) {
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

float Synth::Scatter(std::uint32_t seed, std::uint32_t index) {
    // The seed is mixed before the index joins, so neighbouring seeds do not give closely related
    // sequences. Only the top 24 bits are kept because a float holds them exactly; rounding all 32
    // could reach 1.0.
    const std::uint32_t bits = Mix32(Mix32(seed * 0x9e3779b9U) ^ index);
    return static_cast<float>(bits >> 8) / static_cast<float>(1U << 24);
}

}  // namespace content
