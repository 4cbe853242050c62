/*
 * Builds the small world the track tests run in: a sound manager with named clips, an effect
 * manager with bursts and a pool of bullet holes, and helpers for bullets, a runner and labels.
 * The constructor sets up sounds and effects before a test makes its targets. Time moves only when
 * a test steps it, through Frames or the world itself. TakeSounds steps a frame too, then reads
 * what the recording output has heard since its last call.
 */
#include "TrackTest.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Template.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/upgrades/EffectManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletDecal.h"

using namespace engine;

TrackTest::TrackTest() {
    MakeSounds();
    MakeEffects();
}

// Defined here and not in the header, where Template is only declared: destroying the unique_ptr
// to it needs the full type.
TrackTest::~TrackTest() = default;

void TrackTest::MakeSounds() {
    GameObject& object = GameObject::Create("KivSoundManager");
    // Holds back the manager's waking until the scope ends, by which time the source and the clips
    // are in place.
    World::BuildScope scope(world);
    auto& sounds = object.AddComponent<KivSoundManager>();
    sounds.default_audio_source_fx = object.AddComponent<AudioSource>();
    for (const std::string* name :
         {&StringConst::SOUND_HIT_TARGET, &StringConst::SOUND_HIT_CIRCLE_TARGET,
          &StringConst::SOUND_HIT_CHAIN, &StringConst::SOUND_HIT_WOOD,
          &StringConst::SOUND_TANG_CHI_SO, &StringConst::SOUND_GIAM_CHI_SO,
          &StringConst::SOUND_GUN_DAME}) {
        // 441 samples at 44100 Hz last 0.01 s, less than one frame. The clip carries the
        // constant's own text as its name, which is what TakeSounds returns.
        sounds.audioClips.push_back(
            std::make_shared<AudioClip>(*name, std::vector<float>(441, 0.5f), 44100));
    }
}

void TrackTest::MakeEffects() {
    // Built ahead of the pool, which takes a plain pointer to it; the fixture owns the template.
    decalTemplate = std::make_unique<Template>("BulletDecal", [](Transform* parent) -> GameObject& {
        GameObject& decal = GameObject::Create("BulletDecal", parent);
        decal.AddComponent<BulletDecal>();
        return decal;
    });
    GameObject& object = GameObject::Create("EffectManager");
    World::BuildScope scope(world);
    auto& effects = object.AddComponent<EffectManager>();
    auto burst = [&object](const char* name) -> ParticleSystem& {
        return GameObject::Create(name, &object.GetTransform()).AddComponent<ParticleSystem>();
    };
    // Each burst goes both to the effect manager, which the game code uses, and to the fixture, so
    // tests can look at the same object.
    effects.bulletDisappearEffect = disappearEffect = burst("BulletDisappear");
    effects.greyDirtyEffect = greyDirtEffect = burst("GreyDirt");
    effects.moneyPackEffect = moneyPackEffect = burst("MoneyPack");
    auto& pool =
        GameObject::Create("Decals", &object.GetTransform()).AddComponent<ItemPoolManager>();
    pool.prefab = decalTemplate.get();
    effects.bulletDecalPool = decalPool = pool;
}

// The bullet is returned already flying, so a test can tell that a hit stopped it. The low speed
// and long range keep it in flight through a short test.
Bullet& TrackTest::Shoot(float dame, const glm::vec3& position) {
    GameObject& object = GameObject::Create("Bullet");
    object.SetLayer(Layers::Bullet);
    object.GetTransform().SetPosition(position);
    auto& bullet = object.AddComponent<Bullet>();
    bullet.dame = dame;
    bullet.SetSpeed(1.f);
    bullet.SetDistane(1000.f);
    bullet.Fly();
    return bullet;
}

Character& TrackTest::Runner() {
    GameObject& object = GameObject::Create("Player");
    object.SetLayer(Layers::Player);
    World::BuildScope scope(world);
    auto& character = object.AddComponent<Character>();
    // Switched off inside the build scope, hence before it wakes. The object has no collider; a
    // test that needs one adds it.
    character.SetEnabled(false);
    return character;
}

Text& TrackTest::Label(const std::string& name) {
    // The first label creates the shared canvas and later ones reuse it.
    if (!labels) {
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Labels");
        canvas.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
        labels = canvas.GetTransform();
    }
    return GameObject::CreateWith<RectTransform>(name, labels.Get()).AddComponent<Text>();
}

GameObject& TrackTest::Hidden(const char* name) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    return object;
}

void TrackTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        world.Step(1.0 / 60.0);
    }
}

std::vector<std::string> TrackTest::TakeSounds() {
    // Sounds asked for since the last frame reach the output in this one. Each call therefore
    // moves the world on by 1/60 s, even when the result is dropped.
    Frames();
    const auto& output =
        static_cast<const RecordingAudioOutput&>(world.Module<AudioSystem>().Output());
    std::vector<std::string> started;
    for (const RecordedVoice& voice : output.Voices()) {
        // soundsSeen is the highest voice id reported so far. Ids have to rise in list order, or a
        // voice listed after a higher one would be passed over.
        if (voice.id > soundsSeen) {
            started.push_back(voice.clipName);
            soundsSeen = voice.id;
        }
    }
    return started;
}
