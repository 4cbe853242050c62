/*
 * The volumes and mute switches are static and can be read without an instance, while the clips,
 * the sources and the fade belong to the manager object. Static setters keep and save a value; the
 * Set methods also pass it to sources. The public effect overloads end in the private PlaySound
 * and PlayOnGameObject, where a null source or clip is dropped.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/KivSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// Plays the game's music and sound effects by clip name and keeps the three volumes and the
// two mute switches in the preference store. One manager serves every scene.
class KivSoundManager : public KivSingleton<KivSoundManager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Source = engine::Ref<engine::AudioSource>;

    // Used by Awake for a volume that has never been saved. Until Awake has run, the static
    // volumes are 0.
    static inline const float defaultVolumeValue = 0.5f;

    static float soundFXVolume() { return _soundFXVolume; }
    static void soundFXVolume(float value);
    static float musicVolume() { return _musicVolume; }
    static void musicVolume(float value);
    static float videoVolume() { return _videoVolume; }
    static void videoVolume(float value);
    static bool isMusicMute() { return is_music_muted; }
    static void isMusicMute(bool value);
    static bool isFxMuted() { return is_fx_muted; }
    static void isFxMuted(bool value);

    // The music fade: start volume, end volume, length in seconds and the time it began. A fade is
    // active while lerpDuration is above zero.
    float fromLerp = 0.f;
    float toLerp = 0.f;
    float lerpDuration = 0.f;
    float startLerp = 0.f;
    std::vector<Clip> audioClips;
    // Index of audioClips by clip name, filled by Awake and extended by GetAudio.
    std::map<std::string, Clip> dictAudios;
    // The class never assigns these two itself. While one is empty, the methods that use it skip
    // the source.
    Source default_audio_source_fx;
    Source default_audio_source_music;
    // Sources of video sound by key; the similarly named map below holds the effect sources.
    std::map<std::string, Source> dic_AudioSource;
    std::map<std::string, Source> dict_AudioSourceSFX;
    // True once the "default" entry has been added to dict_AudioSourceSFX.
    bool _checkAdd = false;

    engine::AudioSource* defaultAudioSourceFx() const { return default_audio_source_fx.Get(); }
    engine::AudioSource* defaultAudioSourceMusic() const {
        return default_audio_source_music.Get();
    }

    void SetSoundFxVolume(float volume);
    void SetMusicVolme(float volume);
    void SetSoundMute(bool isMuted);
    void SetMusicMute(bool isMuted);
    void SetMute(bool isMute);

    Clip GetAudio(const std::string& audio_name);

    // The last argument's type picks between this and the next overload: a bool is the loop flag,
    // a float such as 0.5f the volume. A plain 0.5 or 1 is ambiguous and does not compile.
    void PlaySoundFx(const std::string& soundfx, bool isLoop);
    void PlaySoundFx(const std::string& soundfx, float volume);
    void PlaySoundFx(engine::AudioSource* audio_source, const std::string& soundfx, float volume);
    void PlaySoundFx(engine::AudioSource* audio_source, const Clip& audio, float volume);
    // A string literal passed alone converts to bool and lands here, so a call by name needs its
    // second argument.
    void PlaySoundFx(bool isLoop);
    void PlaySoundFxOnGameObject(engine::GameObject* gameObj, const Clip& audioClip, bool isLoop);
    void PlaySoundFxOnGameObject(engine::GameObject* gameObj, const std::string& sound_name,
                                 bool isLoop);
    void PlayMusic(const Clip& audioClip, bool isLoop);
    void PlayMusic(engine::AudioSource* audio, bool isLoop);
    void PlayMusic(const std::string& audioName, bool isLoop, float minLerpVolume,
                   float maxLerpVolume, float lerpDuration);

    void StopAudioFx();
    void StopAudioMusic();
    void StopMusic();
    void PauseMusic();
    void ContinueMusic();
    void StopAllSoundFx(engine::GameObject* gameObject = nullptr);

    void RegisterSFX(const std::string& key, engine::AudioSource* audio_value);
    void PlaySFX(const std::string& key, const std::string& soundfx, float volume, bool loop);
    void SetVolumeSFX(float volume);
    void MuteSFX(const std::string& key, bool is_mute);
    void MuteSFX(bool is_mute);
    void ClearAllSFX();

    void RegisterVideoSound(const std::string& key, engine::AudioSource* audio_value);
    void SetVolumeVideo(float volumn);
    bool GetStatusAudioSource(const std::string& key);
    void MuteSoundVideo(const std::string& key, bool is_mute);
    void ClearAllSoundOfVideo();

protected:
    void Awake() override;
    void Update() override;

private:
    // The two bool overloads leave the source's volume alone; the two float overloads overwrite
    // it.
    void PlaySound(engine::AudioSource* audio_source, const Clip& soundClip, bool isLoop);
    void PlaySound(const Clip& soundClip, bool isLoop);
    void PlaySound(engine::AudioSource* audio_source, const Clip& audioClip, float volume);
    void PlaySound(const Clip& audioClip, float volume);
    void PlayOnGameObject(engine::GameObject* gameObj, const Clip& clip, bool isLoop,
                          float maxDistance);
    void AddDefaultSFX();

    static inline float _soundFXVolume = 0.f;
    static inline float _videoVolume = 0.f;
    static inline float _musicVolume = 0.f;
    static inline bool is_music_muted = false;
    static inline bool is_fx_muted = false;
};
