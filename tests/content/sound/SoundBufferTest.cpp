/*
 * Checks how SoundBuffer places and adds voices, both in a buffer that grows and in a loop of
 * fixed length, and how Normalise brings a sound to a set loudness under a peak limit. The mixing
 * tests use tiny buffers whose samples can be added up by hand.
 */
#include "content/sound/SoundBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using content::SoundBuffer;

// One sample per millisecond, so an offset of 0.002 s means index 2.
constexpr int rate = 1000;

TEST(SoundBufferTest, OneShotGrowsToFitAndAddsOverlaps) {
    SoundBuffer sound(rate);
    sound.Mix(std::vector<float>{1.f, 1.f, 1.f}, 0.0);
    // Starts at index 2 with half gain: index 2 becomes 1 + 0.5, and index 3 is new and holds 0.5.
    sound.Mix(std::vector<float>{1.f, 1.f}, 0.002, 0.5f);
    EXPECT_EQ(sound.Samples(), (std::vector<float>{1.f, 1.f, 1.5f, 0.5f}));
}

TEST(SoundBufferTest, LoopCarriesWhatRunsPastItsEndOnFromItsStart) {
    SoundBuffer loop(rate, 0.004);
    // Four samples long, written from index 2: 1 and 2 land on indices 2 and 3, 3 and 4 on 0 and
    // 1, then 5 and 6 come round to 2 and 3 again.
    loop.Mix(std::vector<float>{1.f, 2.f, 3.f, 4.f, 5.f, 6.f}, 0.002);
    EXPECT_EQ(loop.Samples(), (std::vector<float>{3.f, 4.f, 1.f + 5.f, 2.f + 6.f}));
    // A voice longer than the loop wraps round more than once.
    SoundBuffer shortLoop(rate, 0.002);
    // Five ones from index 1 of a two-sample loop fall on 1, 0, 1, 0, 1, which gives two at the
    // start and three at the end.
    shortLoop.Mix(std::vector<float>(5, 1.f), 0.001);
    EXPECT_EQ(shortLoop.Samples(), (std::vector<float>{2.f, 3.f}));
}

TEST(SoundBufferTest, NormaliseMeetsTheLoudnessAndKeepsPeaksUnderTheLimit) {
    constexpr float peakLimit = 0.9f;
    struct Case {
        const char* what;
        float amplitude;
        // A short spike on top of the tone, as a click puts on a sound's body.
        float spike;
    };
    const Case cases[] = {
        {"quiet tone", 0.01f, 0.f}, {"loud tone", 3.f, 0.f}, {"tone with a spike", 0.2f, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples(rate / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = c.amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 50.0 *
                                                                   static_cast<double>(i) / rate));
        }
        // Index 255 is a trough of the 20-sample wave, so the spike lifts -0.2 to 0.8, four times
        // the tone's own peak.
        samples[samples.size() / 2 + 5] += c.spike;
        SoundBuffer sound(rate, samples);
        sound.Normalise(0.2f, peakLimit);
        const auto& out = sound.Samples();
        EXPECT_NEAR(SoundBuffer::Loudness(out, rate), 0.2f, 0.02f);
        const float peak = std::abs(*std::max_element(
            out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, peakLimit);
        // Shaping never flips a sample's sign.
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_GE(out[i] * samples[i], 0.f) << i;
        }
    }
}

TEST(SoundBufferTest, SilenceStaysSilent) {
    SoundBuffer sound(rate, std::vector<float>(100, 0.f));
    // Silence has no gain that reaches the target. The samples must stay exactly zero, and a NaN
    // from dividing by zero loudness would fail the comparison too.
    sound.Normalise(0.2f, 0.9f);
    EXPECT_TRUE(std::all_of(sound.Samples().begin(), sound.Samples().end(),
                            [](float sample) { return sample == 0.f; }));
}

}  // namespace
