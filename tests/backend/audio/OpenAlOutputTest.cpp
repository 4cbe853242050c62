/*
 * Plays a generated tone through AudioSource, AudioSystem and an OpenAL loopback, then judges the
 * sound by the energy of the rendered samples. Listen steps the world first, since changes to a
 * source reach the output only through the module, and then renders. Tests compare energies before
 * and after a change, or left against right. A separate test covers creation with a device that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "backend/audio/OpenAlOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"

namespace backend {
namespace {

using namespace engine;

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;

// A mono 440 Hz sine at half amplitude; two seconds make 88200 samples.
std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.f * std::numbers::pi_v<float> * 440.f * i / kRate);
    }
    return std::make_shared<AudioClip>("tone", std::move(samples), kRate);
}

// Sums of squared samples, so energy follows the square of the gain: half the volume leaves a
// quarter.
struct Energy {
    double left = 0.0;
    double right = 0.0;
    double Total() const { return left + right; }
};

// The mix of a loopback output, played through the engine's audio module: the path the game's
// sound takes, with memory in place of the sound card.
class OpenAlOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto loopback = OpenAlOutput::CreateLoopback(kRate);
        if (!loopback) {
            GTEST_SKIP() << "this OpenAL cannot render into memory (ALC_SOFT_loopback)";
        }
        // The raw pointer is taken before ownership moves to the audio module, and is good only
        // while the module keeps this output.
        mixer = loopback.get();
        world.Module<AudioSystem>().SetOutput(std::move(loopback));
        GameObject& ears = GameObject::Create("Ears");
        ears.AddComponent<AudioListener>();
    }

    // Steps a frame so the module sends its voices, lets gain changes settle, then measures.
    Energy Listen() {
        world.Step(kFrame);
        mixer->Render(2048);
        const std::vector<float> mix = mixer->Render(4096);
        Energy energy;
        // Samples alternate left and right. Writing the bound as i + 1 also copes with an empty
        // mix, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            energy.left += mix[i] * mix[i];
            energy.right += mix[i + 1] * mix[i + 1];
        }
        return energy;
    }

    // Members are initialised in this order: source needs speaker, and the world comes before
    // both.
    World world;
    OpenAlOutput* mixer = nullptr;
    GameObject& speaker = GameObject::Create("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> tone = Tone(2.f);
};

TEST_F(OpenAlOutputTest, APlayingClipIsHeardAndMuteOrStopSilencesIt) {
    EXPECT_EQ(Listen().Total(), 0.0);
    source.clip = tone;
    source.loop = true;
    source.Play();
    const double loud = Listen().Total();
    EXPECT_GT(loud, 1.0);

    source.mute = true;
    EXPECT_EQ(Listen().Total(), 0.0);
    source.mute = false;
    source.volume = 0.5f;
    // Volume 0.5 gives 0.5 * 0.5 = 0.25 of the energy.
    EXPECT_NEAR(Listen().Total() / loud, 0.25, 0.05);

    source.PlayOneShot(tone);
    // The one-shot sounds on top of the loop, so the energy must exceed the 0.25 level by half.
    EXPECT_GT(Listen().Total(), loud * 0.25 * 1.5);
    source.Stop();
    // The one-shot is far from its end here, so the silence shows that Stop ends it along with the
    // loop.
    EXPECT_EQ(Listen().Total(), 0.0);
}

// The listener faces +Z with +X on its right; minDistance 1, maxDistance 10.
TEST_F(OpenAlOutputTest, PositionalSoundPansAndFadesOutAtTheMaximumDistance) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float spatialBlend;
        bool heard;
        // Which side is louder: +1 right, -1 left, 0 neither by much.
        int side;
    };
    const Case cases[] = {
        {"right", {3.f, 0.f, 0.f}, 1.f, true, +1},
        {"left", {-3.f, 0.f, 0.f}, 1.f, true, -1},
        {"ahead", {0.f, 0.f, 3.f}, 1.f, true, 0},
        {"beyond reach", {12.f, 0.f, 0.f}, 1.f, false, 0},
        {"flat ignores position", {12.f, 0.f, 0.f}, 0.f, true, 0},
    };
    source.clip = tone;
    source.loop = true;
    source.minDistance = 1.f;
    source.maxDistance = 10.f;
    source.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        speaker.GetTransform().SetPosition(c.position);
        source.spatialBlend = c.spatialBlend;
        const Energy energy = Listen();
        if (!c.heard) {
            EXPECT_EQ(energy.Total(), 0.0);
            // Leaving here also avoids dividing by a total of zero below.
            continue;
        }
        EXPECT_GT(energy.Total(), 1.0);
        // Runs from -1, all left, to +1, all right. Above 0.5 the louder side holds more than
        // three quarters of the energy; below 0.2 neither side holds more than 60 percent.
        const double balance = (energy.right - energy.left) / energy.Total();
        if (c.side == 0) {
            EXPECT_LT(std::abs(balance), 0.2);
        } else {
            EXPECT_GT(balance * c.side, 0.5);
        }
    }
}

TEST(OpenAlOutputCreateTest, AMissingDeviceGivesOneWarningAndNoOutput) {
    LogCapture log;
    EXPECT_EQ(OpenAlOutput::Create("Chamber Run: no such device"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound device"));
    // Exactly one warning: the failure must not be reported again at another level of the call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace backend
