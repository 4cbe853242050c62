/*
 * Builds the game's whole set of sounds and judges them by measurement instead of by stored
 * recordings. Small meters turn samples into peak, level, brightness and number of strikes, and
 * the tests compare those figures between clips or against wide ranges. One set of clips is built
 * for the fixture's suite and shared by its tests, which only read it. Tests about rebuilding or
 * another sample rate make their own sets.
 */
#include "content/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/LogCapture.h"
#include "game/core/StringConst.h"

namespace {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

constexpr int sampleRate = content::SoundLibrary::defaultSampleRate;
const std::string& music = StringConst::SOUND_BG;
const std::string& jingle = StringConst::SOUND_END;

// Every sound the game asks the sound manager for, by the name it asks with.
const std::vector<std::string> soundNames{
    StringConst::SOUND_BG,
    StringConst::SOUND_END,
    StringConst::SOUND_UPGRADE,
    StringConst::SOUND_REVOLVER_RELOAD,
    StringConst::SOUND_GUN_DAME,
    StringConst::SOUND_HIT_TARGET,
    StringConst::SOUND_HIT_CIRCLE_TARGET,
    StringConst::SOUND_HIT_CHAIN,
    StringConst::SOUND_HIT_WOOD,
    StringConst::SOUND_CLICK,
    StringConst::SOUND_BREAK_CIRCLE_TARGET,
    StringConst::SOUND_TANG_CHI_SO,
    StringConst::SOUND_GIAM_CHI_SO,
};

float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// RMS of the loudest 50 ms block: a plain level meter.
float BlockLevel(const std::vector<float>& samples) {
    // A twentieth of a second. Taking the loudest block rather than the mean of the whole clip
    // keeps a long quiet tail from making a sound read as soft.
    const std::size_t block = sampleRate / 20;
    double loudest = 0.0;
    for (std::size_t start = 0; start < samples.size(); start += block) {
        const std::size_t end = std::min(samples.size(), start + block);
        double sum = 0.0;
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        // The last block may be short but is still divided by the full length, so a few loud
        // samples at the end cannot read as a loud block.
        loudest = std::max(loudest, sum / static_cast<double>(block));
    }
    return static_cast<float>(std::sqrt(loudest));
}

// The pure tone whose slope has the same energy ratio to its level as the sound's: a single
// number that rises with the spectral centre of mass.
double BrightnessHz(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    // For a sine of frequency f, the RMS of the sample-to-sample steps is 2 sin(pi f / rate) times
    // its RMS level. Halving the measured ratio and taking the arcsine therefore gives f back. If
    // step and level energy are equal, the ratio is 0.5, the arcsine is pi / 6 and the result is a
    // sixth of the sample rate.
    double level = 0.0;
    double slope = 0.0;
    // Begins one past the start because each step needs a sample before it inside the window.
    for (std::size_t i = from + 1; i < to; ++i) {
        level += static_cast<double>(samples[i]) * samples[i];
        const double step = samples[i] - samples[i - 1];
        slope += step * step;
    }
    // Dropping the first sample from the level can push the ratio slightly above 1, where asin has
    // no value, so it is capped. The cap corresponds to half the sample rate.
    const double ratio = std::min(1.0, std::sqrt(slope / level) / 2.0);
    return sampleRate / std::numbers::pi * std::asin(ratio);
}

double BrightnessHz(const std::vector<float>& samples) {
    return BrightnessHz(samples, 0, samples.size());
}

// Distinct strikes: 5 ms frames whose level jumps past a third of the loudest frame after
// having fallen below a tenth of it.
int Onsets(const std::vector<float>& samples) {
    const std::size_t frame = sampleRate / 200;
    std::vector<double> levels;
    // A remainder shorter than a frame is left out. The clip needs at least one full frame,
    // because the loudest level is read from the list without an empty check.
    for (std::size_t start = 0; start + frame <= samples.size(); start += frame) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + frame; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        levels.push_back(std::sqrt(sum / frame));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int onsets = 0;
    // Starting quiet lets a strike in the very first frame count. The two thresholds keep a
    // wobbling decay from counting twice: levels 1, 0.2, 0.5, 0.05, 0.4 give two onsets, since 0.5
    // arrives before the level has dropped below 0.1 and 0.4 arrives after.
    bool quiet = true;
    for (double level : levels) {
        if (quiet && level > loudest / 3.0) {
            ++onsets;
            quiet = false;
        } else if (level < loudest / 10.0) {
            quiet = true;
        }
    }
    return onsets;
}

class SoundLibraryTest : public testing::Test {
protected:
    // Building once for the suite saves repeating the synthesis for each test. The pointer owns
    // the clips until TearDownTestSuite deletes them, so references from Sound must not outlive
    // the suite.
    static void SetUpTestSuite() { clips = new Clips(content::SoundLibrary::BuildAll()); }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }

    static const std::vector<float>& Sound(const std::string& name) {
        for (const auto& clip : *clips) {
            if (clip->Name() == name) {
                return clip->Samples();
            }
        }
        ADD_FAILURE() << "no clip named '" << name << "'";
        // The failure is already recorded, so one silent sample is returned to let the caller
        // carry on. It is static because the function returns a reference.
        static const std::vector<float> none(1, 0.f);
        return none;
    }

    static Clips* clips;
};

Clips* SoundLibraryTest::clips = nullptr;

TEST_F(SoundLibraryTest, EverySoundNameHasExactlyOneClip) {
    // The equal totals matter as much as the counts below: together they rule out a clip under a
    // name that is not in the list.
    EXPECT_EQ(clips->size(), soundNames.size());
    for (const std::string& name : soundNames) {
        const auto count = std::count_if(clips->begin(), clips->end(),
                                         [&](const auto& clip) { return clip->Name() == name; });
        EXPECT_EQ(count, 1) << name;
    }
}

TEST_F(SoundLibraryTest, ClipsAreFiniteAudibleAndNeverClip) {
    for (const auto& clip : *clips) {
        SCOPED_TRACE(clip->Name());
        ASSERT_GT(clip->SampleCount(), 0);
        EXPECT_EQ(clip->SampleRate(), sampleRate);
        EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(),
                                [](float sample) { return std::isfinite(sample); }));
        const float peak = Peak(clip->Samples());
        // The lower bound catches a clip that came out silent or nearly so; the upper one is full
        // scale.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.f);
    }
}

TEST_F(SoundLibraryTest, EffectsAreShortAndStartAndEndInSilence) {
    for (const auto& clip : *clips) {
        // The music is a loop, so the rules for length and silent ends do not suit it. Its ends
        // are compared with each other in MusicLoopsWithoutASeam.
        if (clip->Name() == music) {
            continue;
        }
        SCOPED_TRACE(clip->Name());
        if (clip->Name() == jingle) {
            EXPECT_GE(clip->Length(), 2.f);
            EXPECT_LT(clip->Length(), 5.f);
        } else {
            EXPECT_LT(clip->Length(), 3.f);
        }
        // A voice cut off mid-swing clicks when it starts or stops.
        EXPECT_LT(std::abs(clip->Samples().front()), 1e-3f);
        EXPECT_LT(std::abs(clip->Samples().back()), 1e-3f);
    }
}

TEST_F(SoundLibraryTest, EffectsSitAtOneLevelAndTheMusicBelowThem) {
    std::vector<float> effectLevels;
    for (const auto& clip : *clips) {
        if (clip->Name() != music) {
            effectLevels.push_back(BlockLevel(clip->Samples()));
        }
    }
    // Both names are iterators into effectLevels, hence the dereferencing below.
    const auto [quietest, loudest] = std::minmax_element(effectLevels.begin(), effectLevels.end());
    // Within 6 dB of each other.
    EXPECT_LT(*loudest / *quietest, 2.f);
    // Compares the music's loudest block with the quietest effect's loudest block, so even a swell
    // in the track stays under each effect.
    EXPECT_LT(BlockLevel(Sound(music)), *quietest);
}

TEST_F(SoundLibraryTest, MusicLoopsWithoutASeam) {
    const auto& track = Sound(music);
    ASSERT_GE(static_cast<double>(track.size()) / sampleRate, 15.0);
    std::vector<float> steps;
    for (std::size_t i = 1; i < track.size(); ++i) {
        steps.push_back(std::abs(track[i] - track[i - 1]));
    }
    // Puts the 99th percentile step in its sorted place without sorting the rest; of 1000 steps it
    // is the one at index 990. The jump from the last sample back to the first may be no larger
    // than that, so the join is as smooth as ordinary movement within the track.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float usualStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(track.front() - track.back()), usualStep);
}

TEST_F(SoundLibraryTest, HitsSoundLikeWhatTheyHit) {
    const double wood = BrightnessHz(Sound(StringConst::SOUND_HIT_WOOD));
    const double metal = BrightnessHz(Sound(StringConst::SOUND_HIT_TARGET));
    // Comparisons between sounds, not fixed frequencies, so the sounds can be retuned as long as
    // their order holds: wood lowest, metal and click over three times as bright, breaking and
    // chain brighter than metal.
    EXPECT_GT(BrightnessHz(Sound(StringConst::SOUND_CLICK)), 3.0 * wood);
    EXPECT_GT(metal, 3.0 * wood);
    EXPECT_GT(BrightnessHz(Sound(StringConst::SOUND_BREAK_CIRCLE_TARGET)), metal);
    EXPECT_GT(BrightnessHz(Sound(StringConst::SOUND_HIT_CHAIN)), metal);
    // The heavier gun's action is lower.
    EXPECT_LT(BrightnessHz(Sound(StringConst::SOUND_GUN_DAME)),
              BrightnessHz(Sound(StringConst::SOUND_REVOLVER_RELOAD)));
}

TEST_F(SoundLibraryTest, RattlesAndReloadsAreSeveralStrikesAndHitsOne) {
    // The ranges leave room for strikes that merge: two blows count as one if the level between
    // them never falls below a tenth of the loudest frame.
    const struct {
        std::string name;
        int fewest;
        int most;
    } cases[] = {
        {StringConst::SOUND_CLICK, 1, 1},
        {StringConst::SOUND_HIT_WOOD, 1, 1},
        {StringConst::SOUND_HIT_TARGET, 1, 1},
        {StringConst::SOUND_HIT_CHAIN, 5, 8},
        {StringConst::SOUND_HIT_CIRCLE_TARGET, 3, 5},
        {StringConst::SOUND_REVOLVER_RELOAD, 3, 6},
        {StringConst::SOUND_GUN_DAME, 3, 6},
    };
    for (const auto& sound : cases) {
        const int onsets = Onsets(Sound(sound.name));
        EXPECT_GE(onsets, sound.fewest) << sound.name;
        EXPECT_LE(onsets, sound.most) << sound.name;
    }
}

TEST_F(SoundLibraryTest, StatArpeggiosClimbForGainsAndFallForLosses) {
    // The first note alone against the last one ringing out.
    const auto openingAndClose = [](const std::vector<float>& samples) {
        // Of 30000 samples, the opening is the first 3000 and the close is the last 10000.
        // Brightness stands in for pitch here, so the notes need a similar timbre for the
        // comparison to hold.
        return std::pair{BrightnessHz(samples, 0, samples.size() / 10),
                         BrightnessHz(samples, samples.size() * 2 / 3, samples.size())};
    };
    const auto [upStart, upEnd] = openingAndClose(Sound(StringConst::SOUND_TANG_CHI_SO));
    EXPECT_GT(upEnd, upStart);
    const auto [downStart, downEnd] = openingAndClose(Sound(StringConst::SOUND_GIAM_CHI_SO));
    EXPECT_LT(downEnd, downStart);
}

TEST_F(SoundLibraryTest, BuildingAgainGivesTheSameSamples) {
    const Clips again = content::SoundLibrary::BuildAll();
    ASSERT_EQ(again.size(), clips->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Exact equality of floats, matched by index: any randomness in the synthesis must be
        // repeatable, and the order of the clips must not change either.
        EXPECT_EQ(again[i]->Samples(), (*clips)[i]->Samples()) << again[i]->Name();
    }
}

TEST_F(SoundLibraryTest, AnotherRateKeepsEveryDuration) {
    const Clips slower = content::SoundLibrary::BuildAll(22050);
    ASSERT_EQ(slower.size(), clips->size());
    for (std::size_t i = 0; i < slower.size(); ++i) {
        EXPECT_EQ(slower[i]->SampleRate(), 22050);
        // Lengths are in seconds, so a different number of samples must still last as long, within
        // 5 ms for rounding.
        EXPECT_NEAR(slower[i]->Length(), (*clips)[i]->Length(), 0.005f) << slower[i]->Name();
    }
}

TEST(SoundLibraryRateTest, UnusableRateIsReportedAndReplaced) {
    for (int badRate : {0, 1'000'000}) {
        // A fresh capture for each rate, opened before building, so a warning about one rate
        // cannot satisfy the check for the next.
        engine::LogCapture log;
        const Clips clips = content::SoundLibrary::BuildAll(badRate);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::to_string(badRate)));
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips.front()->SampleRate(), sampleRate);
    }
}

}  // namespace
