/*
 * Fills the first scene with a camera, one object per manager component and a sound object with
 * two audio sources beneath it. Build takes the camera from LoadingSceneBuilder, creates the
 * managers in a fixed sequence and ends with the sound object, whose clips are synthesised on the
 * spot. The builder keeps no state; everything lives in the created objects.
 */
#include "content/scenes/InitSceneBuilder.h"

#include "content/scenes/LoadingSceneBuilder.h"
#include "content/sound/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/PersistentValue.h"
#include "game/data/PrefabsManager.h"
#include "game/data/TexturesManager.h"
#include "game/screens/InitScene.h"
#include "game/screens/ScenesManager.h"
#include "game/services/InitServices.h"
#include "game/services/ManagerAds.h"

namespace content {

using namespace engine;

namespace {

void BuildSoundManager() {
    GameObject& object = GameObject::Create("KivSoundManager");
    KivSoundManager& sound = object.AddComponent<KivSoundManager>();
    sound.audioClips = SoundLibrary::BuildAll();
    sound.default_audio_source_fx =
        GameObject::Create("SoundFx", &object.GetTransform()).AddComponent<AudioSource>();
    AudioSource& music =
        GameObject::Create("Music", &object.GetTransform()).AddComponent<AudioSource>();
    // Of the two sources, this is the one set to repeat.
    music.loop = true;
    sound.default_audio_source_music = music;
}

// Names the object after its component type, so T is all a new manager needs.
template <class T>
void Manager() {
    GameObject::Create(BareTypeName<T>()).template AddComponent<T>();
}

}  // namespace

void InitSceneBuilder::Build(Scene&) {
    LoadingSceneBuilder::BuildCamera();
    Manager<InitScene>();
    Manager<PersistentValue>();
    Manager<ScenesManager>();
    Manager<TexturesManager>();
    Manager<PrefabsManager>();
    Manager<ManagerAds>();
    Manager<InitServices>();
    BuildSoundManager();
}

}  // namespace content
