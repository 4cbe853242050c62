/*
 * Plays clips through a source in a small world and reads from a recording output what would have
 * been heard. Play drives the source's main voice, while PlayOneShot lays extra voices over it.
 * Requests are carried to the output when the world steps, so the tests step once before they look
 * for new voices, whereas Stop shows at once. The tests cover looping, mute, pause, gain, pitch,
 * switching off, listeners and a change of output. Timing is checked to within a frame or two,
 * because playback moves on with the frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The length of one step, and the tolerance for times measured in frames.
constexpr double kFrame = 1.0 / 60.0;

// Makes a clip of constant level. At 1000 samples a second the sample count shows the length
// directly: 0.5 s gives 500 samples.
std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
    constexpr int rate = 1000;
    return std::make_shared<AudioClip>(name, std::vector<float>(seconds * rate, 0.25f), rate);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The cast to a reference throws if the world's output is of another kind, so a wrong setup
    // fails loudly instead of giving a null.
    const RecordingAudioOutput& Recording() {
        return dynamic_cast<const RecordingAudioOutput&>(world.Module<AudioSystem>().Output());
    }
    std::vector<const RecordedVoice*> Playing() { return Recording().Playing(); }
    // Returns the first voice still playing with this clip name, or null if there is none. Clips
    // that play together in a test therefore need different names.
    const RecordedVoice* PlayingClip(const std::string& name) {
        for (const RecordedVoice* voice : Playing()) {
            if (voice->clipName == name) {
                return voice;
            }
        }
        return nullptr;
    }
    // A looping music-like play with a one-shot on top, both on the output.
    void PlayLoopWithOneShot(float scale = 0.5f) {
        source.clip = loopClip;
        source.loop = true;
        source.Play();
        source.PlayOneShot(shotClip, scale);
        // Without this step neither voice would have reached the output yet.
        world.Step(kFrame);
    }

    // Members are built in the order they are declared, and the object needs a world to be created
    // in, so the world comes first. The references stay usable only as long as the object lives.
    World world;
    GameObject& object = GameObject::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> loopClip = MakeClip("loop", 1.f);
    std::shared_ptr<AudioClip> shotClip = MakeClip("shot", 0.5f);
};

TEST_F(AudioSourceTest, OneShotMixesOverALoopingPlayAndNeverLoopsItself) {
    source.volume = 0.8f;
    PlayLoopWithOneShot(0.5f);
    const RecordedVoice* loop = PlayingClip("loop");
    const RecordedVoice* shot = PlayingClip("shot");
    ASSERT_TRUE(loop && shot);
    EXPECT_TRUE(loop->Audible() && shot->Audible());
    EXPECT_FALSE(loop->oneShot);
    EXPECT_TRUE(shot->oneShot);
    EXPECT_TRUE(loop->params.loop);
    EXPECT_FALSE(shot->params.loop);
    EXPECT_FLOAT_EQ(loop->params.gain, 0.8f);
    // The one-shot's scale is multiplied with the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(shot->params.gain, 0.4f);
    EXPECT_EQ(loop->sourceId, source.GetInstanceID());

    // By now the one-second loop has begun its third round and the half-second shot is long over.
    // The playback time is counted within the round, so it stays below 1.
    world.RunFor(2.5);
    EXPECT_NE(PlayingClip("loop"), nullptr);
    EXPECT_EQ(PlayingClip("shot"), nullptr);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.PlaybackTime(), 1.0);
}

TEST_F(AudioSourceTest, MuteSilencesWhatIsAlreadyPlayingIncludingOneShots) {
    PlayLoopWithOneShot();
    source.mute = true;
    world.Step(kFrame);
    ASSERT_EQ(Playing().size(), 2u);
    for (const RecordedVoice* voice : Playing()) {
        EXPECT_TRUE(voice->params.muted) << voice->clipName;
        // Being marked as muted isn't enough; the gain sent to the output must be zero as well.
        EXPECT_EQ(voice->params.gain, 0.f) << voice->clipName;
    }
    // A one-shot started on a muted source is silent from its first frame.
    source.PlayOneShot(MakeClip("late", 0.5f));
    world.Step(kFrame);
    ASSERT_NE(PlayingClip("late"), nullptr);
    // The peak covers the voice's whole life so far, so even one loud frame at the start would
    // show.
    EXPECT_EQ(PlayingClip("late")->peakGain, 0.f);
}

TEST_F(AudioSourceTest, StopEndsTheWholePlayAndItsOneShotsAtOnce) {
    PlayLoopWithOneShot();
    source.Stop();
    // Read without a step in between: Stop reaches voices that are already on the output right
    // away.
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), 0.0);
    // Both voices are still on record although they have ended, since the list keeps finished ones
    // too.
    EXPECT_EQ(Recording().Voices().size(), 2u);
}

TEST_F(AudioSourceTest, PlayRestartsTheWholePlayButLeavesOneShotsRunning) {
    PlayLoopWithOneShot();
    // Far enough in for a restart to show, yet short enough that the half-second shot is still
    // running afterwards.
    world.RunFor(0.3);
    // The id is noted before the restart, because afterwards the name leads to the new voice.
    const VoiceId firstLoop = PlayingClip("loop")->id;
    source.Play();
    world.Step(kFrame);
    EXPECT_NE(PlayingClip("loop")->id, firstLoop);
    EXPECT_FALSE(Recording().Find(firstLoop)->Playing());
    EXPECT_NE(PlayingClip("shot"), nullptr);
    // The step that starts a voice doesn't add to its time, so the new play still stands at 0.
    EXPECT_EQ(source.PlaybackTime(), 0.0);
}

// Sound runs on the real clock: a paused game (time scale 0) keeps its sound going, and a
// clip that does not loop ends at its length whatever the time scale.
TEST_F(AudioSourceTest, WholePlayEndsAtTheClipsEndOnUnscaledTime) {
    for (float timeScale : {1.f, 0.f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        Time::timeScale = timeScale;
        source.clip = shotClip;
        source.Play();
        world.RunFor(0.45);
        // At 0.45 s the half-second clip still has a little left, and 0.1 s more takes it past its
        // end. With a time scale of 0 or 0.25, a source on game time would fail both this and the
        // check after the second run.
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.PlaybackTime(), 0.45, kFrame);
        world.RunFor(0.1);
        EXPECT_FALSE(source.IsPlaying());
        // The voice started last is the one from this round; earlier rounds have left theirs in
        // the list.
        const RecordedVoice& voice = Recording().Voices().back();
        EXPECT_FALSE(voice.Playing());
        // It ends in the first frame that reaches the clip's end.
        EXPECT_GE(voice.stoppedAt - voice.startedAt, 0.5 - 1e-6);
        EXPECT_LT(voice.stoppedAt - voice.startedAt, 0.5 + kFrame);
    }
}

TEST_F(AudioSourceTest, PitchScalesHowFastTheClipRunsOut) {
    source.clip = loopClip;
    source.pitch = 2.f;
    source.Play();
    world.RunFor(0.4);
    // At double pitch 0.4 s of real time uses up 0.8 s of the clip. A frame now counts twice in
    // clip time, and so the tolerance is two frames.
    EXPECT_NEAR(source.PlaybackTime(), 0.8, 2 * kFrame);
    // After 0.6 s in all, 1.2 s of a one-second clip would have been used, so the play has ended.
    world.RunFor(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsEverythingUntilUnPause) {
    PlayLoopWithOneShot();
    world.RunFor(0.2);
    source.Pause();
    const double held = source.PlaybackTime();
    // Longer than the one-shot lasts, so it would be gone by the end if its time ran on during the
    // pause.
    world.RunFor(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlaybackTime(), held);
    // Paused voices stay on the output and count as playing there, though they can't be heard. The
    // source itself reports that it isn't playing.
    ASSERT_EQ(Playing().size(), 2u);
    for (const RecordedVoice* voice : Playing()) {
        EXPECT_TRUE(voice->params.paused);
        EXPECT_FALSE(voice->Audible());
    }
    source.UnPause();
    world.Step(kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.PlaybackTime(), held);
    // The one-shot goes on with the time it had left and doesn't start over or vanish.
    EXPECT_TRUE(PlayingClip("shot")->Audible());
}

TEST_F(AudioSourceTest, GainIsVolumeTimesOneShotScaleClampedAndZeroWhenMuted) {
    struct Case {
        float volume;
        float scale;
        bool mute;
        float wholeGain;
        float shotGain;
    };
    // Each row gives volume, scale, mute and the two expected gains. The scale isn't cut to 1
    // before the product: 0.5 * 2 gives 1, not 0.5. The result is held between 0 and 1, so 0.8 *
    // -3 gives 0, and a negative scale leaves the main voice at 0.8.
    const Case cases[] = {
        {0.8f, 0.5f, false, 0.8f, 0.4f}, {1.5f, 1.f, false, 1.f, 1.f},
        {0.5f, 2.f, false, 0.5f, 1.f},   {-1.f, 1.f, false, 0.f, 0.f},
        {0.8f, -3.f, false, 0.8f, 0.f},  {0.8f, 0.5f, true, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.volume << " x " << c.scale << " mute " << c.mute);
        source.volume = c.volume;
        source.mute = c.mute;
        PlayLoopWithOneShot(c.scale);
        EXPECT_FLOAT_EQ(PlayingClip("loop")->params.gain, c.wholeGain);
        EXPECT_FLOAT_EQ(PlayingClip("shot")->params.gain, c.shotGain);
        EXPECT_EQ(PlayingClip("shot")->params.muted, c.mute);
        // Clears both voices, so that the look-up by name in the next round finds the new ones.
        source.Stop();
    }
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingTheSourceEndsItsVoices) {
    // Covers the ways a source can go: with its object or alone, at once or at the end of a step,
    // and by being merely switched off.
    enum class End { Destroy, DestroyImmediate, DestroySource, Deactivate, DisableSource };
    for (End end : {End::Destroy, End::DestroyImmediate, End::DestroySource, End::Deactivate,
                    End::DisableSource}) {
        SCOPED_TRACE(static_cast<int>(end));
        GameObject& speaker = GameObject::Create("Doomed");
        // The object is gone after the step in some cases; only a Ref may look at it then.
        const Ref<GameObject> left = speaker;
        AudioSource& doomed = speaker.AddComponent<AudioSource>();
        doomed.clip = loopClip;
        doomed.loop = true;
        doomed.Play();
        doomed.PlayOneShot(shotClip);
        world.Step(kFrame);
        ASSERT_EQ(Playing().size(), 2u);
        switch (end) {
            case End::Destroy:
                Object::Destroy(speaker);
                break;
            case End::DestroyImmediate:
                Object::DestroyImmediate(speaker);
                break;
            case End::DestroySource:
                Object::Destroy(doomed);
                break;
            case End::Deactivate:
                speaker.SetActive(false);
                break;
            case End::DisableSource:
                doomed.SetEnabled(false);
                break;
        }
        // Destroy doesn't act at once, so a step has to pass before the voices are looked for.
        world.Step(kFrame);
        EXPECT_TRUE(Playing().empty());
        // The audio system must have let go of them too, not just the output.
        EXPECT_EQ(world.Module<AudioSystem>().VoiceCount(), 0);
        // Objects that were only switched off, or lost just their source, still exist here and are
        // cleared away before the next round.
        Object::DestroyImmediate(left.Get());
    }
}

// The main voice is cancelled by Stop and the one-shot by the loss of its object, both before a
// step could pass them on.
TEST_F(AudioSourceTest, AVoiceAskedForAndCancelledInOneFrameNeverReachesTheOutput) {
    source.clip = loopClip;
    source.Play();
    source.Stop();
    source.PlayOneShot(shotClip);
    Object::DestroyImmediate(object);
    world.Step(kFrame);
    // Counts starts rather than voices playing, so a sound that began and ended within the step
    // would be noticed.
    EXPECT_EQ(Recording().StartedCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceComesOn) {
    GameObject* speaker = nullptr;
    {
        // The clip and the flag are set while the scope is open, so the source has both when it
        // comes on.
        World::BuildScope scope(world);
        speaker = &GameObject::Create("Jukebox");
        AudioSource& jukebox = speaker->AddComponent<AudioSource>();
        jukebox.clip = loopClip;
        jukebox.playOnAwake = true;
    }
    world.Step(kFrame);
    EXPECT_EQ(Playing().size(), 1u);
    // Off and on again with no step between: the first voice ends and a second one starts. One is
    // therefore playing, out of two started.
    speaker->SetActive(false);
    speaker->SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Recording().StartedCount(), 2u);
}

TEST_F(AudioSourceTest, ASwitchedOffSourceOrAMissingClipPlaysNothing) {
    LogCapture log;
    source.Play();  // no clip yet: silently nothing
    source.PlayOneShot(nullptr);
    // A clip with samples but a sample rate of 0 has no usable length, so it is refused with a
    // warning.
    source.clip = std::make_shared<AudioClip>("broken", std::vector<float>(100, 0.5f), 0);
    source.Play();
    source.clip = loopClip;
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(shotClip);
    world.Step(kFrame);
    EXPECT_EQ(Recording().StartedCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'broken': sample rate 0"));
    // One warning each for the null one-shot, the broken clip, and the Play and PlayOneShot on the
    // disabled source. The first Play, without a clip, adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(AudioSourceTest, PositionAndSpatialSettingsFollowTheSourceEveryFrame) {
    source.clip = loopClip;
    source.spatialBlend = 1.f;
    source.minDistance = 4.f;
    source.maxDistance = 2.f;  // below the minimum: heard as a hard edge at 4
    source.Play();
    object.GetTransform().SetPosition({1.f, 2.f, 3.f});
    world.Step(kFrame);
    // Moved a second time while the voice is running; a position taken only at the start would
    // still be the first one.
    object.GetTransform().SetPosition({5.f, 0.f, -2.f});
    world.Step(kFrame);
    const VoiceParams& params = PlayingClip("loop")->params;
    EXPECT_EQ(params.position, glm::vec3(5.f, 0.f, -2.f));
    EXPECT_EQ(params.spatialBlend, 1.f);
    EXPECT_EQ(params.minDistance, 4.f);
    // A maximum below the minimum is raised to it, here from 2 to 4, so the range never runs
    // backwards.
    EXPECT_EQ(params.maxDistance, 4.f);
}

TEST_F(AudioSourceTest, TheFirstListenerThatCameOnIsHeardFrom) {
    LogCapture log;
    GameObject& camera = GameObject::Create("Camera");
    camera.GetTransform().SetPosition({0.f, 3.f, -5.f});
    // A quarter turn about the vertical axis swings the forward direction from +Z to +X and leaves
    // up as it was.
    camera.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    AudioListener& ears = camera.AddComponent<AudioListener>();
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<AudioListener>();
    world.Step(kFrame);
    EXPECT_EQ(world.Module<AudioSystem>().ActiveListener(), &ears);
    // Two listeners at once bring a warning that names the one in use.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "heard from 'Camera'"));
    const ListenerPose& pose = Recording().Listener();
    EXPECT_EQ(pose.position, glm::vec3(0.f, 3.f, -5.f));
    EXPECT_NEAR(pose.forward.x, 1.f, 1e-5f);
    EXPECT_NEAR(pose.up.y, 1.f, 1e-5f);

    // With the camera off, the second listener takes over. It was never moved, so the pose falls
    // back to the origin.
    camera.SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(Recording().Listener().position, glm::vec3(0.f));
    EXPECT_EQ(world.Module<AudioSystem>().ActiveListener(), other.GetComponent<AudioListener>());
}

TEST_F(AudioSourceTest, VoicesCarryOnFromWhereTheyAreOnANewOutput) {
    PlayLoopWithOneShot();
    world.RunFor(0.25);
    auto replacement = std::make_unique<RecordingAudioOutput>();
    // The audio system takes ownership of the output, so this reference, taken before the move, is
    // the way to keep reading from it.
    const RecordingAudioOutput& fresh = *replacement;
    world.Module<AudioSystem>().SetOutput(std::move(replacement));
    // Both voices are handed to the new output during the call, with no step needed.
    ASSERT_EQ(fresh.Playing().size(), 2u);
    world.RunFor(0.3);
    // The one-shot had a quarter second left when the output changed.
    EXPECT_EQ(fresh.Playing().size(), 1u);
    EXPECT_EQ(fresh.Playing().front()->clipName, "loop");
}

TEST(RecordingAudioOutputTest, KeepsPlayingVoicesAndOnlyTheLatestFinishedOnes) {
    World world;
    RecordingAudioOutput output(2);
    auto clip = MakeClip("tick", 0.1f);
    // Voice 1 is never stopped, so it must stay on record although it is the oldest.
    output.StartVoice({1, clip, 7, false, 0.0}, VoiceParams{});
    for (VoiceId id = 2; id <= 5; ++id) {
        output.StartVoice({id, clip, 7, true, 0.0}, VoiceParams{});
        output.StopVoice(id);
    }
    std::vector<VoiceId> kept;
    for (const RecordedVoice& voice : output.Voices()) {
        kept.push_back(voice.id);
    }
    // Of the finished voices 2 to 5 only the last two fit the limit of 2, so 2 and 3 are dropped.
    // The running voice doesn't count towards that limit.
    EXPECT_EQ(kept, (std::vector<VoiceId>{1, 4, 5}));
    // The number of starts includes the voices that were dropped from the record.
    EXPECT_EQ(output.StartedCount(), 5u);
}

}  // namespace
}  // namespace engine
