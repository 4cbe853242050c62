/*
 * The builders create objects, wire their fields and hand back references or pointers to the parts
 * a test needs. Cartridges are built recursively and can be wrapped in a template for pooling,
 * while gun models are built directly under a given parent. Positions are named constants, so
 * tests can compare results with the same values the builders used. The sound manager and the play
 * counter work as a pair: one supplies a named clip, the other counts the recorded voices that
 * carry a given name.
 */
#pragma once

// Small scenes for the weapon tests: a game manager with a short catalogue, a cartridge
// template with its chain of child cartridges, a gun model with muzzles and barrels, and a
// sound manager that records what it plays.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/GunBody.h"

namespace weapons_test {

// The fixed step of the physics in the weapons tests.
inline constexpr double physicsStep = 0.02;

using MaterialPtr = std::shared_ptr<engine::Material>;

// Each call makes a distinct object, and comparing two MaterialPtr values compares addresses, so
// materials with equal names still count as different.
inline MaterialPtr NewMaterial(const std::string& name) {
    return std::make_shared<engine::Material>(name);
}

// The game manager of these tests; switched off so that no level flow starts.
inline GameManager& MakeGameManager() {
    GameManager& game = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    game.SetEnabled(false);
    return game;
}

// Fits any record type that has these three fields; the caller must name it, as in
// AccessoryRecord<SomeData>(...), because it cannot be deduced from the arguments. Other fields
// keep their defaults.
template <class Data>
Data AccessoryRecord(float dame, float bulletDistance, MaterialPtr material = nullptr) {
    Data data;
    data.dame = dame;
    data.bulletDistance = bulletDistance;
    data.material = std::move(material);
    return data;
}

// All three arguments are floats, so a swapped pair compiles unnoticed: GunRecord(1, 3, 10) means
// damage 1, distance 3 and speed 10.
inline GunData GunRecord(float dame, float bulletDistance, float bulletSpeed) {
    GunData data;
    data.dame = dame;
    data.bulletDistance = bulletDistance;
    data.bulletSpeed = bulletSpeed;
    return data;
}

// The position is relative to `parent`, so points placed here keep their offsets when the whole
// model is moved or turned.
inline engine::Transform& Point(const std::string& name, engine::Transform& parent,
                                const glm::vec3& localPosition) {
    engine::Transform& point = engine::GameObject::Create(name, &parent).GetTransform();
    point.SetLocalPosition(localPosition);
    return point;
}

// The materials every cartridge of one template shares.
struct CartridgeLook {
    // These initialisers run once for each look that is created from scratch. Copying a look
    // copies the pointers, so the copies still refer to the same three materials.
    MaterialPtr normal = NewMaterial("Normal");
    MaterialPtr normal3 = NewMaterial("Normal3");
    MaterialPtr highlight = NewMaterial("Highlight");
};

inline constexpr glm::vec3 startAnimBulletPos{0.f, 0.f, -1.f};
inline constexpr glm::vec3 endAnimBulletPos{0.f, 0.f, 1.f};
inline constexpr glm::vec3 startAnimGunPos{0.f, 0.5f, 0.f};
inline constexpr glm::vec3 endAnimGunPos{0.f, 0.1f, 0.f};

// A cartridge with `levelsBelow` hidden child cartridges chained under it.
inline BulletInGun& BuildCartridge(engine::Transform* parent, const std::string& name,
                                   int levelsBelow, const CartridgeLook& look) {
    using namespace engine;
    GameObject& object = GameObject::Create(name, parent);
    Transform& self = object.GetTransform();
    object.AddComponent<MeshRenderer>(nullptr, look.normal);
    auto& cartridge = object.AddComponent<BulletInGun>();
    GameObject& bullet = GameObject::Create("Bullet", &self);
    cartridge.Bullet = bullet;
    cartridge.BulletMesh = bullet.AddComponent<MeshRenderer>();
    cartridge.dameText =
        GameObject::CreateWith<RectTransform>("DameText", &self).AddComponent<Text>();
    // The reserve starts hidden. Its damage text is parented to it, whereas the main damage text
    // hangs directly under the cartridge.
    GameObject& reserved = GameObject::Create("ReserverdBullet", &self);
    reserved.SetActive(false);
    cartridge.ReserverdBullet = reserved;
    cartridge.ReserverdBulletMesh = reserved.AddComponent<MeshRenderer>();
    cartridge.reserverdBulletDameText =
        GameObject::CreateWith<RectTransform>("ReserverdDameText", &reserved.GetTransform())
            .AddComponent<Text>();
    cartridge.normalMaterial = look.normal;
    cartridge.normalMaterial3 = look.normal3;
    cartridge.highlightMaterial = look.highlight;
    cartridge.startAnimBullet = Point("StartAnimBullet", self, startAnimBulletPos);
    cartridge.endAnimBullet = Point("EndAnimBullet", self, endAnimBulletPos);
    cartridge.startAnimGun = Point("StartAnimGun", self, startAnimGunPos);
    cartridge.endAnimGun = Point("EndAnimGun", self, endAnimGunPos);
    // Each level builds the one below with a count lowered by one, and 0 ends the recursion. A
    // count of 2 gives "BulletInGun", "BulletInGun.Child" and "BulletInGun.Child.Child"; the last
    // keeps BulletChildren unset, which marks the end of the chain.
    if (levelsBelow > 0) {
        BulletInGun& child = BuildCartridge(&self, name + ".Child", levelsBelow - 1, look);
        // The child is switched off here by its parent, so the top cartridge, which no level above
        // has built, is left active.
        child.GetGameObject().SetActive(false);
        cartridge.BulletChildren = child;
    }
    return cartridge;
}

// A chamber cartridge with two child levels, as the game's cylinders use.
inline std::shared_ptr<engine::Template> CartridgeTemplate(const CartridgeLook& look) {
    // The look is captured by value, so the template may outlive the caller's copy. Every
    // cartridge it makes is a new object, yet all of them share the same materials and can be
    // compared against the caller's look.
    return std::make_shared<engine::Template>(
        "BulletInGun", [look](engine::Transform* parent) -> engine::GameObject& {
            return BuildCartridge(parent, "BulletInGun", 2, look).GetGameObject();
        });
}

// A gun model with its muzzles and both extra barrels hidden at their start.
struct GunModel {
    // Not owned: it points at a component of the created object and is valid only as long as that
    // object exists. The two materials are kept so a test can tell which one the body is showing.
    GunBody* body = nullptr;
    MaterialPtr plain;
    MaterialPtr skin;
};

inline constexpr glm::vec3 muzzlePos{0.f, 0.f, 0.5f};
inline constexpr glm::vec3 muzzleChild1Pos{0.1f, 0.f, 0.5f};
inline constexpr glm::vec3 muzzleChild2Pos{-0.1f, 0.f, 0.5f};
inline constexpr glm::vec3 nong2StartPos{0.f, 0.f, -0.3f};
inline constexpr glm::vec3 nong2EndPos{0.f, 0.f, 0.1f};
inline constexpr glm::vec3 nong3StartPos{0.f, 0.f, -0.4f};
inline constexpr glm::vec3 nong3EndPos{0.f, 0.f, 0.2f};

inline GunModel BuildGunModel(const std::string& name, engine::Transform* parent) {
    using namespace engine;
    GunModel model{nullptr, NewMaterial(name + ".Plain"), NewMaterial(name + ".Skin")};
    GameObject& object = GameObject::Create(name, parent);
    Transform& self = object.GetTransform();
    object.AddComponent<MeshRenderer>();
    GunBody& body = object.AddComponent<GunBody>();
    // The order sets the index: 0 is the plain material and 1 is the skin.
    body.listMaterial = {model.plain, model.skin};
    body.spawnPoint = Point("SpawnPoint", self, muzzlePos);
    body.spawnPointChildren1 = Point("SpawnPointChildren1", self, muzzleChild1Pos);
    body.spawnPointChildren2 = Point("SpawnPointChildren2", self, muzzleChild2Pos);
    body.nong2 = Point("Nong2", self, nong2StartPos);
    body.nong3 = Point("Nong3", self, nong3StartPos);
    body.nong2->GetGameObject().SetActive(false);
    body.nong3->GetGameObject().SetActive(false);
    // The markers are separate points beside the barrels, not children of them, so moving a barrel
    // leaves its start and end where they were.
    body.nong2Start = Point("Nong2Start", self, nong2StartPos);
    body.nong2End = Point("Nong2End", self, nong2EndPos);
    body.nong3Start = Point("Nong3Start", self, nong3StartPos);
    body.nong3End = Point("Nong3End", self, nong3EndPos);
    model.body = &body;
    return model;
}

// A sound manager whose effect source records every reload it plays.
inline KivSoundManager& MakeSoundManager(engine::World& world) {
    using namespace engine;
    GameObject& object = GameObject::Create("KivSoundManager");
    // Stays open until the function returns, so the effect source and the clip list are already
    // assigned when the scope closes.
    World::BuildScope scope(world);
    auto& manager = object.AddComponent<KivSoundManager>();
    manager.default_audio_source_fx = object.AddComponent<AudioSource>();
    // The clip is listed under the reload constant, the name a test passes to TimesPlayed. Its 441
    // samples at 44100 a second make 0.01 seconds of sound.
    manager.audioClips = {std::make_shared<AudioClip>(StringConst::SOUND_REVOLVER_RELOAD,
                                                      std::vector<float>(441, 0.5f), 44100)};
    return manager;
}

inline int TimesPlayed(engine::World& world, const std::string& clipName) {
    // The cast is unchecked, so the world must have been set up with a RecordingAudioOutput; with
    // another output type the behaviour is undefined.
    const auto& output = static_cast<const engine::RecordingAudioOutput&>(
        world.Module<engine::AudioSystem>().Output());
    int count = 0;
    for (const engine::RecordedVoice& voice : output.Voices()) {
        // Counts exact name matches over all recorded voices, whichever source played them; a clip
        // that was never played gives 0.
        count += voice.clipName == clipName ? 1 : 0;
    }
    return count;
}

}  // namespace weapons_test
