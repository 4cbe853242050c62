/*
 * Renders the background music into one looping buffer of 16 bars, 30 seconds in all. Render walks
 * the bars, picks each one's chord and lets an Arrangement add drums, bass, stabs and, from the
 * halfway bar, the lead. Each part turns a bar and a sixteenth step into a time and mixes a short
 * voice there, so the parts are independent and simply sum. Pitched voices are rendered on first
 * use and kept in maps, and the finished samples are moved out at the end.
 */
#include "content/sound/RushMusic.h"

#include <array>
#include <map>

#include "content/sound/SoundBuffer.h"
#include "content/sound/Synth.h"

namespace content {

namespace {

constexpr int stepsPerBar = 16;
// A beat lasts 60 / 128 = 0.46875 s and a step is a quarter of it, 0.1171875 s, which makes a bar
// 1.875 s.
constexpr double stepSeconds = 60.0 / RushMusic::beatsPerMinute / 4.0;
constexpr double barSeconds = stepsPerBar * stepSeconds;
// The lead comes in here and a fill with a crash marks each half.
constexpr int leadFromBar = RushMusic::bars / 2;

// Notes are numbered in semitones, so adding 12 gives the octave above. The bass note is the root;
// the voicing is played by the stabs.
struct Chord {
    int bassNote;
    std::array<int, 3> voicing;
};
// Am, F, C, G with close voicings so the stabs barely move between chords.
constexpr std::array<Chord, 4> progression{{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
}};

// A note of the lead: phraseBar is 0 to 3 within the four-bar phrase, step is where it starts in
// that bar and steps is its length. The length may run past the bar's end, since Put places a
// voice by its start alone.
struct LeadNote {
    int phraseBar;
    int step;
    int steps;
    int note;
};
// A four-bar hook over the progression; the second time round its last bar climbs instead of
// falling, and its top note rings on over the loop point into the restart.
constexpr std::array<LeadNote, 25> hook{{
    {0, 0, 3, 76},  {0, 3, 1, 72},  {0, 4, 2, 74},  {0, 6, 2, 76},  {0, 8, 4, 81},
    {0, 12, 2, 79}, {0, 14, 2, 76}, {1, 0, 3, 77},  {1, 3, 1, 76},  {1, 4, 2, 74},
    {1, 6, 2, 72},  {1, 8, 6, 69},  {1, 14, 2, 72}, {2, 0, 3, 72},  {2, 3, 1, 74},
    {2, 4, 2, 76},  {2, 6, 2, 79},  {2, 8, 4, 84},  {2, 12, 2, 83}, {2, 14, 2, 79},
    {3, 0, 4, 79},  {3, 4, 2, 77},  {3, 6, 2, 76},  {3, 8, 6, 74},  {3, 14, 2, 71},
}};
// Replaces the hook's bar 3 in the final bar. Its last note starts at step 8 and lasts 12 steps,
// so it reaches step 20, four steps beyond the bar.
constexpr std::array<LeadNote, 4> climbingEnding{{
    {3, 0, 4, 79},
    {3, 4, 2, 81},
    {3, 6, 2, 83},
    {3, 8, 12, 84},
}};

// Sums the layers from time zero on a growing one-shot buffer, so the result is as long as the
// longest layer. For the kick that is the 0.32 s tone, not the 0.01 s click.
std::vector<float> Layered(int rate, std::initializer_list<std::vector<float>> layers) {
    SoundBuffer buffer(rate);
    for (const auto& layer : layers) {
        buffer.Mix(layer, 0.0);
    }
    return buffer.TakeSamples();
}

// Lays the parts out bar by bar. A note that recurs is rendered once and mixed many times,
// which keeps the start-up cost of half a minute of music to a few dozen short voices.
class Arrangement {
public:
    // Passing a length in seconds selects the looping buffer, which is what lets late voices wrap
    // round to the start. The drum voices are rendered here because they have no pitch to vary;
    // the bass, stabs and lead wait for their first use. Members are initialised in declaration
    // order, so keep the two orders alike.
    explicit Arrangement(int rate)
        : rate(rate),
          track(rate, RushMusic::Seconds()),
          kick(Layered(
              rate, {Synth::Render(
                         Synth::Tone{.frequency = 160.0,
                                     .glideTo = 48.0,
                                     .glideTime = 0.07,
                                     .envelope = {.seconds = 0.32, .attack = 0.001, .decay = 0.12}},
                         rate),
                     Synth::Render(Synth::Noise{.highCut = 5000.0,
                                                .seed = 11,
                                                .envelope = {.seconds = 0.01,
                                                             .attack = 0.0005,
                                                             .decay = 0.002,
                                                             .amplitude = 0.3f}},
                                   rate)})),
          snare(Layered(rate, {Synth::Render(Synth::Noise{.lowCut = 1200.0,
                                                          .highCut = 9000.0,
                                                          .seed = 12,
                                                          .envelope = {.seconds = 0.2,
                                                                       .attack = 0.001,
                                                                       .decay = 0.05,
                                                                       .amplitude = 0.8f}},
                                             rate),
                               Synth::Render(Synth::Tone{.wave = Synth::Wave::Triangle,
                                                         .frequency = 190.0,
                                                         .glideTo = 160.0,
                                                         .glideTime = 0.03,
                                                         .envelope = {.seconds = 0.1,
                                                                      .attack = 0.001,
                                                                      .decay = 0.03,
                                                                      .amplitude = 0.6f}},
                                             rate)})),
          closedHat(Synth::Render(
              Synth::Noise{.lowCut = 7000.0,
                           .seed = 13,
                           .envelope = {.seconds = 0.05, .attack = 0.0005, .decay = 0.012}},
              rate)),
          openHat(Synth::Render(
              Synth::Noise{.lowCut = 6000.0,
                           .seed = 14,
                           .envelope = {.seconds = 0.25, .attack = 0.001, .decay = 0.08}},
              rate)),
          crash(Synth::Render(
              Synth::Noise{.lowCut = 4000.0,
                           .seed = 15,
                           .envelope = {.seconds = 1.6, .attack = 0.002, .decay = 0.45}},
              rate)) {}

    void Drums(int bar) {
        // True for bars 7 and 15, the last of each half.
        const bool fill = bar == leadFromBar - 1 || bar == RushMusic::bars - 1;
        for (int step = 0; step < stepsPerBar; ++step) {
            if (step % 4 == 0) {
                Put(kick, bar, step, 0.9f);
            }
            // The roll climbs from 0.2 at step 8 to 0.48 at step 15. It takes the place of the
            // step 12 backbeat, while the one at step 4 still sounds.
            if (fill && step >= 8) {
                // A sixteenth snare roll that swells into the next section.
                Put(snare, bar, step, 0.2f + 0.04f * static_cast<float>(step - 8));
            } else if (step % 8 == 4) {
                Put(snare, bar, step, 0.45f);
            }
            // The open hat replaces the closed one at step 14 of bars 3, 7, 11 and 15, so the two
            // do not sound together.
            if (step == 14 && bar % 4 == 3) {
                Put(openHat, bar, step, 0.14f);
            } else {
                Put(closedHat, bar, step, step % 4 == 2 ? 0.2f : 0.07f);
            }
        }
        // Holds for bars 0 and 8, because leadFromBar is exactly half the length.
        if (bar % leadFromBar == 0) {
            Put(crash, bar, 0, 0.18f);
        }
    }

    void Bass(int bar, const Chord& chord) {
        for (int step = 0; step < stepsPerBar; step += 2) {
            // Steps 0, 4, 8 and 12 play the root, steps 2, 6, 10 and 14 the octave above: 45, 57,
            // 45, 57 and so on for the first chord. Each voice lasts 0.21 s, just under the 0.234
            // s between notes.
            const int note = chord.bassNote + (step % 4 == 2 ? 12 : 0);
            Put(Cached(bassSaw, note,
                       Synth::Tone{.wave = Synth::Wave::Saw,
                                   .frequency = Synth::NoteHz(note),
                                   .cutoff = 1400.0,
                                   .cutoffEnd = 300.0,
                                   .resonance = 1.2,
                                   .envelope = {.seconds = 0.21, .attack = 0.003, .decay = 0.12}}),
                bar, step, 0.35f);
            // The sub layer needs a map of its own: it uses the same note as key, and in bassSaw
            // that key would return the saw voice.
            Put(Cached(bassSub, note,
                       Synth::Tone{.frequency = Synth::NoteHz(note),
                                   .envelope = {.seconds = 0.21, .attack = 0.003, .decay = 0.15}}),
                bar, step, 0.3f);
        }
    }

    void Stabs(int bar, const Chord& chord) {
        for (int step = 2; step < stepsPerBar; step += 4) {
            for (int note : chord.voicing) {
                // Two saws a few cents apart beat slowly against each other: a wider stab.
                for (int detune = 0; detune < 2; ++detune) {
                    // Doubling the note leaves the low bit for the detune, so 57 gives keys 114
                    // and 115 and no two voices collide.
                    Put(Cached(stabs, note * 2 + detune,
                               Synth::Tone{
                                   .wave = Synth::Wave::Saw,
                                   .frequency = Synth::NoteHz(note + 0.07 * detune),
                                   .cutoff = 3000.0,
                                   .cutoffEnd = 800.0,
                                   .envelope = {.seconds = 0.16, .attack = 0.002, .decay = 0.08}}),
                        bar, step, 0.1f);
                }
            }
        }
    }

    void Lead(int bar) {
        // Expects a bar from leadFromBar on. Bar 13 gives (13 - 8) % 4 = 1, the phrase's second
        // bar; an earlier bar can give a negative remainder, which matches no note.
        const int phraseBar = (bar - leadFromBar) % 4;
        const bool lastBar = bar == RushMusic::bars - 1;
        for (const LeadNote& note : hook) {
            // Bar 11 plays the hook's bar 3 as written; bar 15 skips it to make room for the
            // climbing ending.
            if (note.phraseBar == phraseBar && !(lastBar && note.phraseBar == 3)) {
                PutLead(bar, note);
            }
        }
        if (lastBar) {
            for (const LeadNote& note : climbingEnding) {
                PutLead(bar, note);
            }
        }
    }

    // Moves the samples out, so call it last and once.
    std::vector<float> Finish() { return track.TakeSamples(); }

private:
    void PutLead(int bar, const LeadNote& note) {
        // The length is part of the key because it shapes the envelope. Lengths stay below 32, so
        // note 79 gives 2530 for two steps and 2532 for four, and neighbouring notes cannot
        // overlap. The 0.95 leaves a small gap before the next note.
        Put(Cached(lead, note.note * 32 + note.steps,
                   Synth::Tone{.wave = Synth::Wave::Square,
                               .frequency = Synth::NoteHz(note.note),
                               .vibratoHz = 5.5,
                               .vibratoDepth = 0.004,
                               .cutoff = 5000.0,
                               .cutoffEnd = 2000.0,
                               .envelope = {.seconds = note.steps * stepSeconds * 0.95,
                                            .attack = 0.005,
                                            .decay = 0.6}}),
            bar, note.step, 0.2f);
    }

    // A hit ignores the tone passed in, so the key must cover everything that varies between calls
    // on the same map. The returned reference stays valid when more voices are added, because
    // std::map does not move its elements.
    const std::vector<float>& Cached(std::map<int, std::vector<float>>& cache, int key,
                                     const Synth::Tone& tone) {
        auto found = cache.find(key);
        if (found == cache.end()) {
            found = cache.emplace(key, Synth::Render(tone, rate)).first;
        }
        return found->second;
    }

    void Put(const std::vector<float>& voice, int bar, int step, float gain) {
        // The time is worked out from the bar and step instead of being accumulated, so rounding
        // does not build up. Bar 2, step 4 lands at 3.75 + 0.46875 = 4.21875 s.
        track.Mix(voice, bar * barSeconds + step * stepSeconds, gain);
    }

    int rate;
    SoundBuffer track;
    std::vector<float> kick;
    std::vector<float> snare;
    std::vector<float> closedHat;
    std::vector<float> openHat;
    std::vector<float> crash;
    std::map<int, std::vector<float>> bassSaw;
    std::map<int, std::vector<float>> bassSub;
    std::map<int, std::vector<float>> stabs;
    std::map<int, std::vector<float>> lead;
};

}  // namespace

double RushMusic::Seconds() {
    return bars * barSeconds;
}

std::vector<float> RushMusic::Render(int sampleRate) {
    Arrangement arrangement(sampleRate);
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords repeat every four bars, so bar 6 takes index 2.
        const Chord& chord = progression[bar % progression.size()];
        arrangement.Drums(bar);
        arrangement.Bass(bar, chord);
        arrangement.Stabs(bar, chord);
        if (bar >= leadFromBar) {
            arrangement.Lead(bar);
        }
    }
    return arrangement.Finish();
}

}  // namespace content
