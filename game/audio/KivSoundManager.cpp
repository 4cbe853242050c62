/*
 * Plays clips through a default effect source, a default music source and further sources
 * registered by key. Awake loads the saved volumes and mutes and indexes the clips by name;
 * GetAudio then serves the methods that take a name. Effects mostly run as one-shots through
 * PlaySound, while music and keyed effects put their clip on the source and call Play. Update
 * moves the music volume along a fade started by the PlayMusic overload that takes a name. Sources
 * are tested for null before use, since a reference may be empty.
 */
#include "game/audio/KivSoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

// Looked up in the current world at each call, so no reference to a world's preferences is kept
// between calls.
PreferenceStore& SoundSettings() {
    return World::Current().Prefs();
}

// A one-shot keeps the source's loop flag for its later whole plays; the one-shot itself
// never loops.
void OneShot(AudioSource& source, const KivSoundManager::Clip& clip, bool isLoop, bool muted,
             float scale) {
    // The mute switch is copied at each play, because a source handed in by a caller does not
    // follow SetSoundMute. The source's own volume stays as it is; the scale goes to this one-shot
    // alone.
    source.mute = muted;
    source.loop = isLoop;
    source.PlayOneShot(clip, scale);
}

}  // namespace

// ---- volumes and mute ------------------------------------------------------------------

void KivSoundManager::soundFXVolume(float value) {
    // The static setters change the field and the preference only. A source that is already
    // playing hears nothing of it until SetSoundFxVolume or a later play passes the value on.
    _soundFXVolume = value;
    SoundSettings().SetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, value);
}

void KivSoundManager::musicVolume(float value) {
    _musicVolume = value;
    SoundSettings().SetFloat(StringConst::SAVE_MUSIC_VOLUME, value);
}

void KivSoundManager::videoVolume(float value) {
    _videoVolume = value;
    SoundSettings().SetFloat(StringConst::SAVE_VIDEO_VOLUME, value);
}

void KivSoundManager::isMusicMute(bool value) {
    is_music_muted = value;
    SoundSettings().SetInt(StringConst::SAVE_MUTE_MUSIC, value ? 1 : 0);
}

void KivSoundManager::isFxMuted(bool value) {
    is_fx_muted = value;
    SoundSettings().SetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, value ? 1 : 0);
}

void KivSoundManager::Awake() {
    // Set before the base Awake runs, so that the base code already sees the flag as true.
    dontDestroyOnLoad = true;
    KivSingleton::Awake();
    // These setters write back what they read, so a first run stores the default of 0.5 under each
    // volume key. The sources' own volumes are not touched here.
    soundFXVolume(
        SoundSettings().GetFloat(StringConst::SAVE_SOUND_EFFECT_VOLUME, defaultVolumeValue));
    musicVolume(SoundSettings().GetFloat(StringConst::SAVE_MUSIC_VOLUME, defaultVolumeValue));
    videoVolume(SoundSettings().GetFloat(StringConst::SAVE_VIDEO_VOLUME, defaultVolumeValue));
    // The setters store 1 or 0. A missing key, or a number other than 1, counts as not muted.
    is_music_muted = SoundSettings().GetInt(StringConst::SAVE_MUTE_MUSIC, 0) == 1;
    is_fx_muted = SoundSettings().GetInt(StringConst::SAVE_MUTE_SOUND_EFFECT, 0) == 1;
    // Passes the loaded switches on to the two default sources, which otherwise would keep their
    // own mute flags until the next play.
    SetMusicMute(is_music_muted);
    SetSoundMute(is_fx_muted);
    for (const Clip& clip : audioClips) {
        if (clip) {
            // When two clips share a name, the first in the list is kept.
            dictAudios.try_emplace(clip->Name(), clip);
        }
    }
}

void KivSoundManager::SetSoundFxVolume(float volume) {
    soundFXVolume(volume);
    if (AudioSource* fx = defaultAudioSourceFx()) {
        fx->volume = volume;
    }
}

void KivSoundManager::SetMusicVolme(float volume) {
    musicVolume(volume);
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->volume = volume;
    }
}

void KivSoundManager::SetSoundMute(bool isMuted) {
    isFxMuted(isMuted);
    if (AudioSource* fx = defaultAudioSourceFx()) {
        fx->mute = isMuted;
    }
}

void KivSoundManager::SetMusicMute(bool isMuted) {
    isMusicMute(isMuted);
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->mute = isMuted;
    }
}

void KivSoundManager::SetMute(bool isMute) {
    SetSoundMute(isMute);
    SetMusicMute(isMute);
}

// ---- clips -----------------------------------------------------------------------------

KivSoundManager::Clip KivSoundManager::GetAudio(const std::string& audio_name) {
    if (audio_name.empty()) {
        return nullptr;
    }
    if (auto found = dictAudios.find(audio_name); found != dictAudios.end()) {
        return found->second;
    }
    // Serves clips put in the list after Awake built the index, up to the first null entry. A hit
    // joins the index, so the next lookup of that name ends at the find above.
    for (const Clip& clip : audioClips) {
        if (!clip) {
            break;
        }
        if (clip->Name() == audio_name) {
            dictAudios.emplace(audio_name, clip);
            return clip;
        }
    }
    return nullptr;
}

// ---- effects ---------------------------------------------------------------------------

void KivSoundManager::PlaySound(AudioSource* audio_source, const Clip& soundClip, bool isLoop) {
    if (audio_source && soundClip) {
        OneShot(*audio_source, soundClip, isLoop, is_fx_muted, soundFXVolume());
    }
}

void KivSoundManager::PlaySound(const Clip& soundClip, bool isLoop) {
    PlaySound(defaultAudioSourceFx(), soundClip, isLoop);
}

void KivSoundManager::PlaySound(AudioSource* audio_source, const Clip& audioClip, float volume) {
    if (audio_source && audioClip) {
        // Unlike the loop overload, this one changes the source's own volume as well as the
        // one-shot's scale, and the source keeps that volume afterwards.
        audio_source->volume = volume;
        audio_source->mute = is_fx_muted;
        audio_source->PlayOneShot(audioClip, volume);
    }
}

void KivSoundManager::PlaySound(const Clip& audioClip, float volume) {
    PlaySound(defaultAudioSourceFx(), audioClip, volume);
}

void KivSoundManager::PlaySoundFx(const std::string& soundfx, bool isLoop) {
    PlaySound(GetAudio(soundfx), isLoop);
}

void KivSoundManager::PlaySoundFx(const std::string& soundfx, float volume) {
    // Here the volume is a share of the saved effect volume: a setting of 0.5 and an argument of
    // 0.8 pass on 0.4. The overloads that take a source use their volume as given.
    PlaySound(GetAudio(soundfx), soundFXVolume() * volume);
}

void KivSoundManager::PlaySoundFx(AudioSource* audio_source, const std::string& soundfx,
                                  float volume) {
    PlaySound(audio_source, GetAudio(soundfx), volume);
}

void KivSoundManager::PlaySoundFx(AudioSource* audio_source, const Clip& audio, float volume) {
    PlaySound(audio_source, audio, volume);
}

// Starts whatever clip the effect source already holds, as a whole play and not a one-shot, so
// here the loop flag takes effect at once.
void KivSoundManager::PlaySoundFx(bool isLoop) {
    if (AudioSource* fx = defaultAudioSourceFx()) {
        fx->volume = soundFXVolume();
        fx->mute = is_fx_muted;
        fx->loop = isLoop;
        fx->Play();
    }
}

void KivSoundManager::PlayOnGameObject(GameObject* gameObj, const Clip& clip, bool isLoop,
                                       float maxDistance) {
    if (!gameObj || !clip) {
        return;
    }
    // A source added here stays on the object and is found again by the next call.
    AudioSource* source = gameObj->GetComponent<AudioSource>();
    if (!source) {
        source = &gameObj->AddComponent<AudioSource>();
    }
    // Written at each call, so an existing source loses its own spatial settings. The sound is
    // fully positional, with a distance range from 1 to maxDistance.
    source->spatialBlend = 1.f;
    source->minDistance = 1.f;
    source->maxDistance = maxDistance;
    OneShot(*source, clip, isLoop, is_fx_muted, soundFXVolume());
}

void KivSoundManager::PlaySoundFxOnGameObject(GameObject* gameObj, const Clip& audioClip,
                                              bool isLoop) {
    PlayOnGameObject(gameObj, audioClip, isLoop, 15.f);
}

void KivSoundManager::PlaySoundFxOnGameObject(GameObject* gameObj, const std::string& sound_name,
                                              bool isLoop) {
    // The range ends at 10 for a sound given by name and at 15 for one given as a clip.
    PlayOnGameObject(gameObj, GetAudio(sound_name), isLoop, 10.f);
}

// ---- music -----------------------------------------------------------------------------

void KivSoundManager::PlayMusic(const Clip& audioClip, bool isLoop) {
    AudioSource* music = defaultAudioSourceMusic();
    // A missing clip leaves the current music playing, whereas the overload that takes a name
    // stops it first.
    if (!music || !audioClip) {
        return;
    }
    music->clip = audioClip;
    PlayMusic(music, isLoop);
}

void KivSoundManager::PlayMusic(AudioSource* audio, bool isLoop) {
    if (!audio || !audio->clip) {
        return;
    }
    audio->volume = musicVolume();
    audio->mute = is_music_muted;
    audio->loop = isLoop;
    audio->Play();
}

void KivSoundManager::PlayMusic(const std::string& audioName, bool isLoop, float minLerpVolume,
                                float maxLerpVolume, float duration) {
    AudioSource* music = defaultAudioSourceMusic();
    if (music) {
        // Stopped before the name is looked up, so an unknown or empty name leaves silence and
        // does not touch the fade fields.
        music->Stop();
    }
    Clip clip = GetAudio(audioName);
    if (!clip) {
        return;
    }
    // Update runs the fade from these four fields. A duration of zero or less means no fade, ends
    // an earlier one, and leaves the music at the saved volume set below. With a positive duration
    // that volume holds only until the next Update.
    fromLerp = minLerpVolume;
    toLerp = maxLerpVolume;
    lerpDuration = duration;
    startLerp = Time::time;
    if (music) {
        music->mute = is_music_muted;
        music->clip = clip;
        music->loop = isLoop;
        music->volume = musicVolume();
        music->Play();
    }
}

void KivSoundManager::Update() {
    if (lerpDuration <= 0.f) {
        return;
    }
    // A rise from 0 to 0.5 over 2 seconds gives t = 0.25 and a volume of 0.125 after half a
    // second. The cap at 1 keeps a long frame from overshooting. The result goes straight to the
    // source, neither scaled by the saved music volume nor stored.
    const float t = std::min((Time::time - startLerp) / lerpDuration, 1.f);
    const float volume = fromLerp + (toLerp - fromLerp) * t;
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->volume = volume;
    }
    if (volume >= toLerp) {
        // A zero duration marks the fade as over, so later updates return at once and leave the
        // volume to others.
        lerpDuration = 0.f;
    }
}

// ---- stopping --------------------------------------------------------------------------

void KivSoundManager::StopAudioFx() {
    if (AudioSource* fx = defaultAudioSourceFx()) {
        fx->Stop();
    }
}

void KivSoundManager::StopAudioMusic() {
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->Stop();
    }
}

void KivSoundManager::StopMusic() {
    // Despite its name, this silences the default effect source too; StopAudioMusic stops the
    // music alone.
    StopAudioFx();
    StopAudioMusic();
}

void KivSoundManager::PauseMusic() {
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->Pause();
    }
}

void KivSoundManager::ContinueMusic() {
    if (AudioSource* music = defaultAudioSourceMusic()) {
        music->UnPause();
    }
}

void KivSoundManager::StopAllSoundFx(GameObject* gameObject) {
    // Null, the default argument, stands for the default effect source. An object without a source
    // is left alone.
    if (!gameObject) {
        StopAudioFx();
    } else if (AudioSource* source = gameObject->GetComponent<AudioSource>()) {
        source->Stop();
    }
}

// ---- keyed effect sources --------------------------------------------------------------

void KivSoundManager::AddDefaultSFX() {
    if (!_checkAdd) {
        // RegisterSFX calls this first, so PlaySFX does not know the key "default" before the
        // first registration. The entry copies the reference as it is then and does not follow a
        // later change of default_audio_source_fx.
        dict_AudioSourceSFX.emplace("default", default_audio_source_fx);
        _checkAdd = true;
    }
}

void KivSoundManager::RegisterSFX(const std::string& key, AudioSource* audio_value) {
    AddDefaultSFX();
    if (!key.empty() && audio_value) {
        // A key already in use keeps its first source.
        dict_AudioSourceSFX.try_emplace(key, Source(audio_value));
    }
}

void KivSoundManager::PlaySFX(const std::string& key, const std::string& soundfx, float volume,
                              bool loop) {
    Clip clip = GetAudio(soundfx);
    // An empty key is treated like an unknown one.
    auto entry = key.empty() ? dict_AudioSourceSFX.end() : dict_AudioSourceSFX.find(key);
    if (entry == dict_AudioSourceSFX.end() || !entry->second || !clip) {
        return;
    }
    AudioSource& source = *entry->second;
    // Keyed sources do not follow the saved mute switch: each play unmutes the source, and MuteSFX
    // can silence it afterwards. The volume is also used as given, without the saved effect
    // volume.
    source.mute = false;
    source.volume = volume;
    source.clip = clip;
    source.loop = loop;
    source.Play();
}

void KivSoundManager::SetVolumeSFX(float volume) {
    soundFXVolume(volume);
    // Reaches the registered sources; the default effect source is among them through its
    // "default" entry.
    for (auto& [key, source] : dict_AudioSourceSFX) {
        if (source) {
            source->volume = volume;
        }
    }
}

void KivSoundManager::MuteSFX(const std::string& key, bool is_mute) {
    if (key.empty()) {
        return;
    }
    if (auto entry = dict_AudioSourceSFX.find(key);
        entry != dict_AudioSourceSFX.end() && entry->second) {
        entry->second->mute = is_mute;
    }
}

// Changes the sources only: neither the saved switch nor is_fx_muted follows.
void KivSoundManager::MuteSFX(bool is_mute) {
    for (auto& [key, source] : dict_AudioSourceSFX) {
        if (source) {
            source->mute = is_mute;
        }
    }
}

void KivSoundManager::ClearAllSFX() {
    // Drops the references without stopping any source.
    dict_AudioSourceSFX.clear();
}

// ---- video sound registry --------------------------------------------------------------

void KivSoundManager::RegisterVideoSound(const std::string& key, AudioSource* audio_value) {
    if (!key.empty() && audio_value) {
        dic_AudioSource.try_emplace(key, Source(audio_value));
    }
}

void KivSoundManager::SetVolumeVideo(float volumn) {
    videoVolume(volumn);
    // Entries whose source is gone are removed first, so the loop below can use each source
    // without a test.
    std::erase_if(dic_AudioSource, [](const auto& entry) { return !entry.second; });
    for (auto& [key, source] : dic_AudioSource) {
        source->volume = volumn;
    }
}

// An unknown or empty key reports true, as if muted. A key whose source is gone reports false once
// and loses its entry, so asking again with the same key gives true.
bool KivSoundManager::GetStatusAudioSource(const std::string& key) {
    auto entry = key.empty() ? dic_AudioSource.end() : dic_AudioSource.find(key);
    if (entry == dic_AudioSource.end()) {
        return true;
    }
    if (!entry->second) {
        dic_AudioSource.erase(entry);
        return false;
    }
    return entry->second->mute;
}

void KivSoundManager::MuteSoundVideo(const std::string& key, bool is_mute) {
    auto entry = key.empty() ? dic_AudioSource.end() : dic_AudioSource.find(key);
    if (entry == dic_AudioSource.end()) {
        return;
    }
    if (entry->second) {
        entry->second->mute = is_mute;
    } else {
        // The source is gone, so its entry is dropped here instead of waiting for SetVolumeVideo.
        dic_AudioSource.erase(entry);
    }
}

void KivSoundManager::ClearAllSoundOfVideo() {
    dic_AudioSource.clear();
}
