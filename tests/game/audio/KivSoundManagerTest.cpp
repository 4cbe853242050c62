/*
 * Drives the sound manager inside a world and judges it by the voices that reach the recording
 * output, the state of its audio sources and the stored preferences. The fixture gives it one
 * source for effects, one for music and three clips, two of them under the same name. Sounds are
 * started through the manager, and reading the output steps the world one frame first, so a
 * request has had its chance to arrive.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(const std::string& name, float value = 0.5f) {
    // 4410 samples at 44100 a second last a tenth of a second, so a clip is still sounding after
    // the single frame that Output steps.
    return std::make_shared<AudioClip>(name, std::vector<float>(4410, value), 44100);
}

class KivSoundManagerTest : public ::testing::Test {
protected:
    KivSoundManagerTest() {
        GameObject& object = GameObject::Create("KivSoundManager");
        World::BuildScope scope(world);
        manager = &object.AddComponent<KivSoundManager>();
        manager->default_audio_source_fx = object.AddComponent<AudioSource>();
        manager->default_audio_source_music =
            GameObject::Create("Music", &object.GetTransform()).AddComponent<AudioSource>();
        // Kept so that a test can tell this clip by its pointer from the second one of the same
        // name.
        first = Tone(StringConst::SOUND_CLICK, 0.5f);
        manager->audioClips = {first, Tone(StringConst::SOUND_CLICK, 0.9f),
                               Tone(StringConst::SOUND_BG)};
    }

    // Each call moves the game on by a frame, so it is not a plain getter. The cast relies on the
    // world using a recording output.
    const RecordingAudioOutput& Output() {
        world.Step(1 / 60.);
        return static_cast<const RecordingAudioOutput&>(world.Module<AudioSystem>().Output());
    }
    // Null when no voice with that clip name is playing. The voice itself belongs to the output.
    const RecordedVoice* Playing(const std::string& clipName) {
        for (const RecordedVoice* voice : Output().Playing()) {
            if (voice->clipName == clipName) {
                return voice;
            }
        }
        return nullptr;
    }
    AudioSource& Fx() { return *manager->defaultAudioSourceFx(); }
    AudioSource& Music() { return *manager->defaultAudioSourceMusic(); }

    World world;
    KivSoundManager* manager = nullptr;
    std::shared_ptr<AudioClip> first;
};

TEST_F(KivSoundManagerTest, FirstRunStoresDefaultVolumesAndUnmutedFlags) {
    PreferenceStore& store = world.Prefs();
    for (const std::string& key :
         {StringConst::SAVE_SOUND_EFFECT_VOLUME, StringConst::SAVE_MUSIC_VOLUME,
          StringConst::SAVE_VIDEO_VOLUME}) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        // The fallback of -1 differs from the expected value, so a value that was never stored
        // cannot pass.
        EXPECT_FLOAT_EQ(store.GetFloat(key, -1.f), 0.5f) << key;
    }
    EXPECT_EQ(store.GetInt(StringConst::SAVE_MUTE_MUSIC, -1), 0);
    EXPECT_EQ(store.GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, -1), 0);
}

TEST_F(KivSoundManagerTest, FirstClipOfANameWinsAndUnknownNamesPlayNothing) {
    EXPECT_EQ(manager->GetAudio(StringConst::SOUND_CLICK), first);
    EXPECT_EQ(manager->GetAudio(""), nullptr);
    manager->PlaySoundFx("no such sound", false);
    EXPECT_TRUE(Output().Playing().empty());
}

TEST_F(KivSoundManagerTest, MutedEffectsStillStartOnAMutedSource) {
    manager->SetSoundMute(true);
    manager->PlaySoundFx(StringConst::SOUND_CLICK, false);
    // Muting silences the source but does not hold the sound back: a voice still appears, marked
    // as muted.
    const RecordedVoice* voice = Playing(StringConst::SOUND_CLICK);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->params.muted);
    EXPECT_EQ(world.Prefs().GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT), 1);
}

TEST_F(KivSoundManagerTest, MusicWithAnUnknownNameStaysStopped) {
    manager->PlayMusic(StringConst::SOUND_BG, true, 1, 1, 0);
    EXPECT_TRUE(Music().IsPlaying());
    // The unknown name also ends the music that was already playing.
    manager->PlayMusic("missing", true, 1, 1, 0);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(KivSoundManagerTest, MusicFadeFollowsGameTimeAndEndsAtItsTarget) {
    world.Step(1 / 60.);
    manager->PlayMusic(StringConst::SOUND_BG, true, 0.2f, 1.f, 2.f);
    world.RunFor(1.0);
    // Halfway through the 2 second fade: 0.2 + 0.8 / 2 = 0.6. One frame changes the volume by less
    // than 0.007, so the tolerance allows for being a frame or two off.
    EXPECT_NEAR(Music().volume, 0.6f, 0.02f);
    Time::timeScale = 0.f;
    world.RunFor(1.0);
    EXPECT_NEAR(Music().volume, 0.6f, 0.02f);
    Time::timeScale = 1.f;
    // More than the one second of fade that is left, so the volume must stop at its target and the
    // duration go back to zero.
    world.RunFor(1.2);
    EXPECT_FLOAT_EQ(Music().volume, 1.f);
    EXPECT_FLOAT_EQ(manager->lerpDuration, 0.f);
}

TEST_F(KivSoundManagerTest, KeyedEffectsIgnoreTheGlobalMuteAndClearingDropsDefaultForGood) {
    AudioSource& extra = GameObject::Create("Extra").AddComponent<AudioSource>();
    manager->SetSoundMute(true);
    manager->RegisterSFX("extra", &extra);
    manager->PlaySFX("extra", StringConst::SOUND_CLICK, 0.7f, false);
    EXPECT_TRUE(extra.IsPlaying());
    EXPECT_FALSE(extra.mute);
    // The test never registers "default", yet this key already plays through the effects source.
    manager->PlaySFX("default", StringConst::SOUND_CLICK, 1.f, false);
    EXPECT_TRUE(Fx().IsPlaying());

    // Stops the sound started above, so that a silent effects source at the end shows the key is
    // gone. Registering another key afterwards does not bring it back.
    manager->StopAudioFx();
    manager->ClearAllSFX();
    manager->RegisterSFX("extra", &extra);
    manager->PlaySFX("default", StringConst::SOUND_CLICK, 1.f, false);
    EXPECT_FALSE(Fx().IsPlaying());
}

TEST_F(KivSoundManagerTest, VideoRegistryForgetsDestroyedSources) {
    GameObject& holder = GameObject::Create("Video");
    manager->RegisterVideoSound("ad", &holder.AddComponent<AudioSource>());
    manager->MuteSoundVideo("ad", true);
    EXPECT_TRUE(manager->GetStatusAudioSource("ad"));
    EXPECT_TRUE(manager->GetStatusAudioSource("unknown"));
    Object::DestroyImmediate(holder);
    // True stands for muted, and also for a name that is not registered. The first query after the
    // destruction finds the dead source, answers false and drops the entry, so the second sees an
    // unknown name and answers true.
    EXPECT_FALSE(manager->GetStatusAudioSource("ad"));
    EXPECT_TRUE(manager->GetStatusAudioSource("ad"));
}

}  // namespace
