/*
 * Synthesises the game's sound clips in code instead of loading recordings. BuildAll settles on a
 * usable sample rate, walks a table of recipes, calls each one's render function, levels the
 * result and wraps it in an AudioClip under the recipe's name. The render functions share one
 * pattern: start an empty one-shot SoundBuffer, layer tones, FM voices and noise at chosen times
 * through Add, and move the samples out. Their balance is internal, because the final level is set
 * afterwards by Normalise. The music is the exception, arriving as a finished loop from RushMusic.
 */
#include "content/sound/SoundLibrary.h"

#include <array>
#include <span>
#include <string>

#include "content/sound/RushMusic.h"
#include "content/sound/SoundBuffer.h"
#include "content/sound/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"
#include "game/core/StringConst.h"

namespace content {

namespace {

using Samples = std::vector<float>;
using Wave = Synth::Wave;
using Tone = Synth::Tone;
using Fm = Synth::Fm;
using Noise = Synth::Noise;

constexpr int minSampleRate = 8000;
constexpr int maxSampleRate = 192000;
// Effects share one level so no hit jumps out over another; the music sits under them.
constexpr float effectLoudness = 0.22f;
constexpr float musicLoudness = 0.15f;
constexpr float peakLimit = 0.9f;

// Renders one voice straight onto the sound.
template <class Voice>
void Add(SoundBuffer& out, const Voice& voice, double at = 0.0, float gain = 1.f) {
    // Takes the rate from the buffer, so a voice cannot be rendered at a rate other than the one
    // it is mixed at. The gain multiplies whatever amplitude the voice's envelope already has.
    out.Mix(Synth::Render(voice, out.SampleRate()), at, gain);
}

Samples UiClick(int rate) {
    SoundBuffer out(rate);
    Add(out, Tone{.frequency = 1900.0,
                  .glideTo = 1400.0,
                  .glideTime = 0.03,
                  .envelope = {.seconds = 0.06, .attack = 0.0005, .decay = 0.012}});
    Add(out,
        Tone{.frequency = 3800.0,
             .envelope = {.seconds = 0.03, .attack = 0.0005, .decay = 0.005, .amplitude = 0.3f}});
    Add(out, Noise{.lowCut = 3000.0,
                   .seed = 21,
                   .envelope = {
                       .seconds = 0.006, .attack = 0.0002, .decay = 0.0015, .amplitude = 0.5f}});
    return out.TakeSamples();
}

// An FM clang supplies the metallic body, four sine partials the ring and a 20 ms noise burst the
// impact.
Samples MetalHit(int rate) {
    SoundBuffer out(rate);
    Add(out, Fm{.carrier = 1250.0,
                .ratio = 1.41,
                .index = 4.0,
                .indexDecay = 0.03,
                .envelope = {.seconds = 0.6, .attack = 0.0005, .decay = 0.15, .amplitude = 0.6f}});
    // Partials of a struck bar: inharmonic, the higher ones dying first.
    struct Partial {
        double ratio;
        double decay;
        float amplitude;
    };
    constexpr std::array<Partial, 4> partials{
        {{1.0, 0.2, 0.4f}, {2.32, 0.12, 0.3f}, {3.86, 0.08, 0.2f}, {5.17, 0.05, 0.15f}}};
    for (const Partial& partial : partials) {
        // The ratios are not whole numbers, which keeps the ring from sounding like a tuned note:
        // 1310 Hz is joined by about 3039, 5057 and 6773 Hz.
        Add(out, Tone{.frequency = 1310.0 * partial.ratio,
                      .envelope = {.seconds = 0.5,
                                   .attack = 0.0005,
                                   .decay = partial.decay,
                                   .amplitude = partial.amplitude}});
    }
    Add(out,
        Noise{.lowCut = 2000.0,
              .seed = 22,
              .envelope = {.seconds = 0.02, .attack = 0.0003, .decay = 0.006, .amplitude = 0.8f}});
    return out.TakeSamples();
}

// The wooden character comes from low tones that stop quickly. The higher a layer, the shorter and
// softer it is: 0.18 s at 210 Hz, 0.1 s at 590 Hz and 0.05 s at 1150 Hz.
Samples WoodKnock(int rate) {
    SoundBuffer out(rate);
    Add(out, Tone{.frequency = 210.0,
                  .glideTo = 170.0,
                  .glideTime = 0.05,
                  .envelope = {.seconds = 0.18, .attack = 0.0005, .decay = 0.04}});
    Add(out,
        Tone{.frequency = 590.0,
             .envelope = {.seconds = 0.1, .attack = 0.0005, .decay = 0.02, .amplitude = 0.4f}});
    Add(out,
        Tone{.wave = Wave::Triangle,
             .frequency = 1150.0,
             .envelope = {.seconds = 0.05, .attack = 0.0005, .decay = 0.008, .amplitude = 0.15f}});
    Add(out,
        Noise{.lowCut = 300.0,
              .highCut = 2000.0,
              .seed = 23,
              .envelope = {.seconds = 0.03, .attack = 0.0003, .decay = 0.008, .amplitude = 0.5f}});
    return out.TakeSamples();
}

// One link striking another: a short bright ring on a noise tick.
void Clink(SoundBuffer& out, double at, double hz, float gain, std::uint32_t seed) {
    // The three layers share the time and gain, so a clink moves and fades as one. Their pitched
    // parts follow hz: at 2600 Hz the overtone sits at 7020 Hz.
    Add(out,
        Fm{.carrier = hz,
           .ratio = 1.53,
           .index = 2.0,
           .indexDecay = 0.01,
           .envelope = {.seconds = 0.1, .attack = 0.0003, .decay = 0.02, .amplitude = 0.5f}},
        at, gain);
    Add(out,
        Tone{.frequency = hz * 2.7,
             .envelope = {.seconds = 0.06, .attack = 0.0003, .decay = 0.015, .amplitude = 0.2f}},
        at, gain);
    Add(out,
        Noise{.lowCut = 4000.0,
              .seed = seed,
              .envelope = {.seconds = 0.006, .attack = 0.0002, .decay = 0.0015, .amplitude = 0.6f}},
        at, gain);
}

Samples ChainRattle(int rate) {
    SoundBuffer out(rate);
    Add(out,
        Noise{.lowCut = 600.0,
              .highCut = 3000.0,
              .seed = 30,
              .envelope = {.seconds = 0.05, .attack = 0.0005, .decay = 0.012, .amplitude = 0.5f}});
    // Links settling after the hit: uneven gaps, each a little quieter on the whole.
    constexpr std::array<double, 7> times{0.0, 0.06, 0.12, 0.17, 0.25, 0.32, 0.41};
    // Paired by index with the times above, and the loop runs over the times, so both arrays must
    // keep the same length.
    constexpr std::array<float, 7> gains{1.f, 0.75f, 0.9f, 0.6f, 0.7f, 0.5f, 0.45f};
    for (std::uint32_t i = 0; i < times.size(); ++i) {
        // Scatter varies the pitch from link to link. The seeds run from 32 to 38, apart from the
        // 30 used for the opening noise and the 31 used for the scatter. The last clink starts at
        // 0.41 s and lasts 0.1 s, so the rattle is about half a second long.
        Clink(out, times[i], 2600.0 + 1600.0 * Synth::Scatter(31, i), gains[i], 32 + i);
    }
    return out.TakeSamples();
}

Samples BubblePops(int rate) {
    SoundBuffer out(rate);
    // A bubble's pitch rises as it closes; each pop starts higher than the last.
    constexpr std::array<double, 4> times{0.0, 0.09, 0.16, 0.26};
    constexpr std::array<double, 4> pitches{500.0, 650.0, 800.0, 1000.0};
    for (std::uint32_t i = 0; i < times.size(); ++i) {
        // Each pop sweeps up to 2.2 times its starting pitch, 500 to 1100 Hz for the first and
        // 1000 to 2200 Hz for the last. A pop lasts 0.06 s, less than the smallest gap of 0.07 s,
        // so pops do not overlap.
        Add(out,
            Tone{.frequency = pitches[i],
                 .glideTo = pitches[i] * 2.2,
                 .glideTime = 0.045,
                 .envelope = {.seconds = 0.06, .attack = 0.001, .decay = 0.025}},
            times[i]);
        Add(out,
            Noise{.highCut = 4000.0,
                  .seed = 40 + i,
                  .envelope =
                      {.seconds = 0.003, .attack = 0.0002, .decay = 0.001, .amplitude = 0.15f}},
            times[i]);
    }
    return out.TakeSamples();
}

Samples GlassBreak(int rate) {
    SoundBuffer out(rate);
    // Two noise bursts make the impact: a full-range crack of 15 ms, and a longer one without the
    // lows that fills in behind the shards.
    Add(out,
        Noise{.seed = 50,
              .envelope = {.seconds = 0.015, .attack = 0.0002, .decay = 0.004, .amplitude = 0.9f}});
    Add(out,
        Noise{.lowCut = 1500.0,
              .seed = 51,
              .envelope = {.seconds = 0.3, .attack = 0.001, .decay = 0.06, .amplitude = 0.7f}});
    // Shards land thickest just after the impact and thin out; later ones are quieter.
    constexpr std::uint32_t shards = 20;
    for (std::uint32_t i = 0; i < shards; ++i) {
        const double spread = Synth::Scatter(52, i);
        // Squaring the scatter value crowds the shards towards the start: 0.5 gives 0.01 + 0.6 *
        // 0.25 = 0.16 s, where a plain product would give 0.31 s.
        const double at = 0.01 + 0.6 * spread * spread;
        // The factor 1 - at makes late shards quieter. A shard at 0.16 s with a scatter value of
        // 0.5 gets 0.425 * 0.84, about 0.36. Time, pitch, gain and decay each use their own
        // Scatter key, so one does not simply follow another.
        const auto gain = static_cast<float>((0.25 + 0.35 * Synth::Scatter(54, i)) * (1.0 - at));
        Add(out,
            Tone{.frequency = 3000.0 + 5000.0 * Synth::Scatter(53, i),
                 .envelope = {.seconds = 0.09,
                              .attack = 0.0005,
                              .decay = 0.01 + 0.02 * Synth::Scatter(55, i)}},
            at, gain);
        // Every third shard, seven of the twenty, also gets a longer FM ring at the same moment,
        // so the tail has some larger pieces among the splinters.
        if (i % 3 == 0) {
            Add(out,
                Fm{.carrier = 2200.0 + 1000.0 * Synth::Scatter(56, i),
                   .ratio = 2.76,
                   .index = 1.2,
                   .indexDecay = 0.03,
                   .envelope =
                       {.seconds = 0.25, .attack = 0.0005, .decay = 0.08, .amplitude = 0.5f}},
                at, gain);
        }
    }
    return out.TakeSamples();
}

// Quick notes that ring into each other, the filter following the pitch so each keeps one
// colour; the last note rings longest and may sag in pitch.
Samples Arpeggio(int rate, std::span<const int> notes, double gap, double lastGlide) {
    SoundBuffer out(rate);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const double hz = Synth::NoteHz(notes[i]);
        const double at = gap * static_cast<double>(i);
        Add(out,
            Tone{.wave = Wave::Square,
                 .frequency = hz,
                 .glideTo = last ? hz * lastGlide : 0.0,
                 .glideTime = last ? 0.3 : 0.0,
                 .cutoff = 8.0 * hz,
                 .cutoffEnd = 3.0 * hz,
                 .envelope = {.seconds = last ? 0.45 : 0.25,
                              .attack = 0.002,
                              .decay = last ? 0.18 : 0.08}},
            at);
        // A quiet sine an octave up brightens each note without changing its pitch.
        Add(out,
            Tone{.frequency = 2.0 * hz,
                 .envelope = {.seconds = 0.2, .attack = 0.002, .decay = 0.06, .amplitude = 0.25f}},
            at);
    }
    return out.TakeSamples();
}

Samples StatUp(int rate) {
    constexpr std::array<int, 4> majorRise{72, 76, 79, 84};
    return Arpeggio(rate, majorRise, 0.07, 1.0);
}

// Mirrors StatUp with a falling line and slightly wider gaps. The 0.94 lowers the final note by
// about a semitone.
Samples StatDown(int rate) {
    constexpr std::array<int, 4> minorFall{79, 75, 72, 67};
    return Arpeggio(rate, minorFall, 0.085, 0.94);
}

// How a revolver's action sounds: a heavier gun clicks lower, thumps more and turns slower.
struct ReloadStyle {
    // Multiplies the filter limits and ring pitches of the clicks and ticks; the thump has its own
    // frequency in bodyHz.
    double pitch;
    double bodyHz;
    float bodyGain;
    // Stretches the gaps between events, above 1 for slower. The length of each click is
    // unaffected.
    double pace;
    // The tick gain falls by 0.015 a tick from 0.35, so it stays positive for up to 24 ticks.
    int spinTicks;
};

// A part of the action snapping home: a noise snap, a brief steel ring and the frame's thump.
void ActionClick(SoundBuffer& out, double at, const ReloadStyle& style, double pitch, float gain,
                 std::uint32_t seed) {
    Add(out,
        Noise{.lowCut = 1500.0 * pitch,
              .highCut = 7000.0 * pitch,
              .seed = seed,
              .envelope = {.seconds = 0.02, .attack = 0.0002, .decay = 0.004}},
        at, gain);
    Add(out,
        Fm{.carrier = 2400.0 * pitch,
           .ratio = 1.7,
           .index = 1.5,
           .indexDecay = 0.008,
           .envelope = {.seconds = 0.08, .attack = 0.0003, .decay = 0.025, .amplitude = 0.45f}},
        at, gain);
    // Uses style.bodyHz and not the pitch argument: callers shift the pitch from click to click,
    // but the frame's thump stays the same throughout one reload.
    Add(out,
        Tone{.frequency = style.bodyHz,
             .glideTo = style.bodyHz * 0.8,
             .glideTime = 0.03,
             .envelope =
                 {.seconds = 0.08, .attack = 0.0005, .decay = 0.025, .amplitude = style.bodyGain}},
        at, gain);
}

Samples RevolverReload(int rate, const ReloadStyle& style) {
    SoundBuffer out(rate);
    // The cylinder swings out...
    ActionClick(out, 0.0, style, style.pitch, 0.8f, 60);
    // ...spins on its ratchet, slowing down...
    const double spinStart = 0.12 * style.pace;
    double at = spinStart;
    double interval = 0.022 * style.pace;
    for (int tick = 0; tick < style.spinTicks; ++tick) {
        const auto gain = 0.35f - 0.015f * static_cast<float>(tick);
        Add(out,
            Noise{.lowCut = 3000.0 * style.pitch,
                  .seed = 70 + static_cast<std::uint32_t>(tick),
                  .envelope =
                      {.seconds = 0.005, .attack = 0.0002, .decay = 0.001, .amplitude = gain}},
            at);
        Add(out,
            Tone{.frequency = 3500.0 * style.pitch,
                 .envelope =
                     {.seconds = 0.02, .attack = 0.0002, .decay = 0.004, .amplitude = 0.4f * gain}},
            at);
        // Each gap is 12 percent longer than the one before. For the light gun the gaps grow from
        // 0.022 s to about 0.061 s over ten ticks, 0.386 s in total.
        at += interval;
        interval *= 1.12;
    }
    // By now at lies one gap past the last tick, so the whirring noise covers the whole spin and
    // its length follows the tick count and pace.
    const double spin = at - spinStart;
    Add(out,
        Noise{
            .lowCut = 1800.0 * style.pitch,
            .highCut = 5000.0 * style.pitch,
            .seed = 61,
            .envelope = {.seconds = spin, .attack = 0.02, .decay = 0.6 * spin, .amplitude = 0.06f}},
        spinStart);
    // ...is shut, and the hammer is cocked in two quick steps.
    const double shut = at + 0.1 * style.pace;
    ActionClick(out, shut, style, style.pitch * 0.85, 1.f, 62);
    const double cock = shut + 0.2 * style.pace;
    // The two cocking clicks are 18 ms apart at normal pace and rise in pitch, while the shutting
    // click before them is lowered to sound weightier.
    ActionClick(out, cock, style, style.pitch * 1.15, 0.7f, 63);
    ActionClick(out, cock + 0.018 * style.pace, style, style.pitch * 1.3, 0.5f, 64);
    return out.TakeSamples();
}

// Designated initialisers must follow the order in which ReloadStyle declares its fields.
Samples LightReload(int rate) {
    return RevolverReload(
        rate, {.pitch = 1.0, .bodyHz = 620.0, .bodyGain = 0.3f, .pace = 1.0, .spinTicks = 10});
}

// Fewer ticks at a slower pace: the spin takes about 0.29 s against 0.39 s for the light gun,
// though each gap starts wider.
Samples HeavyReload(int rate) {
    return RevolverReload(
        rate, {.pitch = 0.7, .bodyHz = 240.0, .bodyGain = 0.7f, .pace = 1.3, .spinTicks = 7});
}

// Three bell-like FM notes start 0.06 s apart. The last rings for 0.9 s against 0.5 s for the
// others, so the chime ends at about 1.02 s.
Samples UpgradeChime(int rate) {
    SoundBuffer out(rate);
    constexpr std::array<int, 3> notes{84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = Synth::NoteHz(notes[i]);
        const double at = 0.06 * static_cast<double>(i);
        const bool last = i + 1 == notes.size();
        Add(out,
            Fm{.carrier = hz,
               .ratio = 3.5,
               .index = 1.8,
               .indexDecay = 0.15,
               .envelope = {.seconds = last ? 0.9 : 0.5,
                            .attack = 0.001,
                            .decay = last ? 0.3 : 0.15,
                            .amplitude = 0.6f}},
            at);
        // A short sine two octaves above each note adds a glint to its attack.
        Add(out,
            Tone{.frequency = 4.0 * hz,
                 .envelope = {.seconds = 0.2, .attack = 0.001, .decay = 0.04, .amplitude = 0.15f}},
            at);
    }
    return out.TakeSamples();
}

Samples EndJingle(int rate) {
    SoundBuffer out(rate);
    // A fanfare climbing a C major arpeggio to a held top C over the full chord.
    struct Note {
        double at;
        double seconds;
        int note;
    };
    constexpr std::array<Note, 6> fanfare{{{0.0, 0.14, 67},
                                           {0.15, 0.14, 72},
                                           {0.30, 0.14, 76},
                                           {0.45, 0.30, 79},
                                           {0.78, 0.14, 76},
                                           {0.93, 1.6, 84}}};
    for (const Note& note : fanfare) {
        // The decay equals the note's own length, so a long note is held in proportion and the
        // final one fades slowly.
        Add(out,
            Tone{.wave = Wave::Square,
                 .frequency = Synth::NoteHz(note.note),
                 .vibratoHz = 5.0,
                 .vibratoDepth = 0.005,
                 .cutoff = 5000.0,
                 .cutoffEnd = 3000.0,
                 .envelope = {.seconds = note.seconds, .attack = 0.004, .decay = note.seconds}},
            note.at, 0.5f);
    }
    // Must match the start of the last fanfare note: the chord, the low bass note and the crash
    // all begin here and would sound early or late if the two drifted apart.
    constexpr double landing = 0.93;
    // Two bass notes fill 0 to 0.90 s and stop just before the landing, leaving room for the low
    // note there.
    constexpr std::array<Note, 2> leadIn{{{0.0, 0.45, 43}, {0.45, 0.45, 48}}};
    for (const Note& note : leadIn) {
        Add(out,
            Tone{.wave = Wave::Saw,
                 .frequency = Synth::NoteHz(note.note),
                 .cutoff = 1200.0,
                 .cutoffEnd = 400.0,
                 .envelope = {.seconds = note.seconds, .attack = 0.003, .decay = 0.2}},
            note.at, 0.35f);
    }
    for (int note : {60, 64, 67}) {
        Add(out,
            Tone{.wave = Wave::Saw,
                 .frequency = Synth::NoteHz(note),
                 .cutoff = 2500.0,
                 .cutoffEnd = 600.0,
                 .envelope = {.seconds = 2.0, .attack = 0.01, .decay = 0.9}},
            landing, 0.18f);
    }
    Add(out,
        Tone{.frequency = Synth::NoteHz(36),
             .envelope = {.seconds = 1.8, .attack = 0.003, .decay = 0.6}},
        landing, 0.6f);
    Add(out,
        Noise{.lowCut = 4000.0,
              .seed = 80,
              .envelope = {.seconds = 1.8, .attack = 0.002, .decay = 0.5}},
        landing, 0.25f);
    return out.TakeSamples();
}

// The tail is already folded into the start. BuildAll puts these samples in a one-shot buffer and
// only rescales them, so the length and the loop point are kept.
Samples BackgroundLoop(int rate) {
    return RushMusic::Render(rate);
}

// One row of the sound table. The name is a reference, so a row must not outlive the string it is
// bound to.
struct Recipe {
    // What the sound manager looks the clip up by.
    const std::string& name;
    // Receives the checked rate and returns samples at any level, since BuildAll levels them
    // afterwards.
    Samples (*render)(int sampleRate);
    float loudness;
};

// Built on each call rather than at static initialisation, so it never reads a name before
// the names exist.
std::array<Recipe, 13> Recipes() {
    // The count in the return type has to match the rows: a missing row would leave a name
    // reference unbound, which does not compile. The row order is also the order of the clips
    // BuildAll returns.
    return {{
        {StringConst::SOUND_BG, BackgroundLoop, musicLoudness},
        {StringConst::SOUND_END, EndJingle, effectLoudness},
        {StringConst::SOUND_UPGRADE, UpgradeChime, effectLoudness},
        {StringConst::SOUND_REVOLVER_RELOAD, LightReload, effectLoudness},
        {StringConst::SOUND_GUN_DAME, HeavyReload, effectLoudness},
        {StringConst::SOUND_HIT_TARGET, MetalHit, effectLoudness},
        {StringConst::SOUND_HIT_CIRCLE_TARGET, BubblePops, effectLoudness},
        {StringConst::SOUND_HIT_CHAIN, ChainRattle, effectLoudness},
        {StringConst::SOUND_HIT_WOOD, WoodKnock, effectLoudness},
        {StringConst::SOUND_CLICK, UiClick, effectLoudness},
        {StringConst::SOUND_BREAK_CIRCLE_TARGET, GlassBreak, effectLoudness},
        {StringConst::SOUND_TANG_CHI_SO, StatUp, effectLoudness},
        {StringConst::SOUND_GIAM_CHI_SO, StatDown, effectLoudness},
    }};
}

// Both limits are accepted. A rate outside them is replaced by the default rather than moved to
// the nearest limit, so 200000 does not become 192000. Zero and negative rates take the same path.
int UsableRate(int sampleRate) {
    if (sampleRate >= minSampleRate && sampleRate <= maxSampleRate) {
        return sampleRate;
    }
    engine::Log::Warning("SoundLibrary: sample rate " + std::to_string(sampleRate) +
                         " Hz is outside " + std::to_string(minSampleRate) + ".." +
                         std::to_string(maxSampleRate) + "; building the sounds at " +
                         std::to_string(SoundLibrary::defaultSampleRate) + " Hz");
    return SoundLibrary::defaultSampleRate;
}

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>> SoundLibrary::BuildAll(int sampleRate) {
    const int rate = UsableRate(sampleRate);
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    const auto recipes = Recipes();
    clips.reserve(recipes.size());
    for (const Recipe& recipe : recipes) {
        SoundBuffer sound(rate, recipe.render(rate));
        // The gain is the smaller of two values. A click with loudness 0.05 and peak 1.0 would
        // need 0.22 / 0.05 = 4.4 but is held to 1.8, so very short, peaky sounds can end up below
        // the shared level.
        sound.Normalise(recipe.loudness, peakLimit);
        // The clip is given the rate actually used, which may differ from the one requested; with
        // the wrong rate it would play at the wrong speed and pitch.
        clips.push_back(
            std::make_shared<engine::AudioClip>(recipe.name, sound.TakeSamples(), rate));
    }
    return clips;
}

}  // namespace content
