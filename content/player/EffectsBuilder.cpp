/*
 * Creates the effect manager with its two pools and its particle bursts, and the upgrade buffs
 * that ride on the player. One helper turns a row of constants into a particle system on its own
 * object; another makes a pool bound to a template looked up by name. Build hangs the world bursts
 * under the manager and the buffs under the player, then links the two components. The templates
 * must be registered before it runs, because the pools look theirs up at once.
 */
#include "content/player/EffectsBuilder.h"

#include <cstdint>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemPoolManager.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/FollowCamEffect.h"
#include "game/upgrades/SlideRay.h"

namespace content {

using namespace engine;

namespace {

// The rows below fill these fields by position, so a field moved or inserted here shifts their
// values. In kDirty, 18 clods start at speed 3 with a lifetime of 0.7 and a size of 0.12.
struct Burst {
    const char* name;
    std::uint32_t colour;
    int count;
    float speed;
    float lifetime;
    float size;
    // Share of gravity: dirt falls, sparks drift, buffs rise.
    float gravity;
    bool glows;
    bool round;
};

// Dirt and grey dirt are clods thrown off a crusher or a target the runner hits; the sphere
// hit is a bright flash of sparks; a bullet stopped by a gate puffs out; a money pack throws
// green notes about.
constexpr Burst kDirty{"DirtyEffect", 0x8B5A2B, 18, 3.f, 0.7f, 0.12f, 1.f, false, false};
constexpr Burst kGreyDirty{"GreyDirtyEffect", 0x9AA0A6, 18, 3.f, 0.7f, 0.12f, 1.f, false, false};
constexpr Burst kHitSphere{"HitSphereEffect", 0xFFF1A8, 12, 4.f, 0.25f, 0.07f, 0.3f, true, true};
constexpr Burst kBulletDisappear{
    "BulletDisappearEffect", 0xCFF6FF, 8, 2.f, 0.2f, 0.06f, 0.f, true, true};
constexpr Burst kMoneyPack{"MoneyPackEffect", 0x5CD65C, 24, 4.f, 0.8f, 0.1f, 1.f, false, false};
// By UpgradeType: POWER, CAPACITY, FIRERATE, INCOME.
constexpr Burst kBuffs[] = {
    {"BuffPower", 0xFF5A5A, 30, 2.5f, 1.f, 0.1f, -0.3f, true, true},
    {"BuffCapacity", 0xFFD54F, 30, 2.5f, 1.f, 0.1f, -0.3f, true, true},
    {"BuffFireRate", 0xFF9F43, 30, 2.5f, 1.f, 0.1f, -0.3f, true, true},
    {"BuffIncome", 0x66DD77, 30, 2.5f, 1.f, 0.1f, -0.3f, true, true},
};

ParticleSystem& BuildBurst(const Burst& burst, Transform& parent, const glm::vec3& position) {
    GameObject& object = GameObject::Create(burst.name, &parent);
    object.GetTransform().SetLocalPosition(position);
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.burstCount = burst.count;
    // The limit equals a single burst: the 24 notes that kMoneyPack throws are also the most its
    // system may hold.
    particles.maxParticles = burst.count;
    particles.startSpeed = burst.speed;
    particles.lifetime = burst.lifetime;
    particles.startSize = burst.size;
    particles.gravityModifier = burst.gravity;
    particles.startColour = ModelBuilder::Hex(burst.colour);
    particles.emissive = burst.glows;
    // A burst that is not round keeps the mesh its particle system starts with.
    if (burst.round) {
        particles.mesh = Mesh::Sphere();
    }
    return particles;
}

ItemPoolManager& BuildPool(const std::string& name, Transform& pools, std::string_view prefab) {
    ItemPoolManager& pool = GameObject::Create(name, &pools).AddComponent<ItemPoolManager>();
    // The shared pointer from Get ends with this statement and only the raw pointer is handed on,
    // so something else has to keep the template alive while the pool uses it.
    pool.prefab = TrackTemplates::Get(prefab).get();
    return pool;
}

}  // namespace

EffectsBuilder::Parts EffectsBuilder::Build(Transform& pools, Transform& player,
                                            SlideRay* slideRay) {
    GameObject& object = GameObject::Create("EffectManager");
    EffectManager& effects = object.AddComponent<EffectManager>();
    Transform& self = object.GetTransform();
    effects.bulletDecalPool = BuildPool("BulletDecalPool", pools, TrackTemplates::bulletDecal);
    effects.spherePiecePool = BuildPool("SpherePiecePool", pools, TrackTemplates::piece);
    // Null when the slide ray could not be built; it is passed on unchecked.
    effects.slideRay = slideRay;
    effects.dirtyEffect = BuildBurst(kDirty, self, glm::vec3(0.f));
    effects.greyDirtyEffect = BuildBurst(kGreyDirty, self, glm::vec3(0.f));
    effects.hitSphereEffect = BuildBurst(kHitSphere, self, glm::vec3(0.f));
    effects.bulletDisappearEffect = BuildBurst(kBulletDisappear, self, glm::vec3(0.f));
    effects.moneyPackEffect = BuildBurst(kMoneyPack, self, glm::vec3(0.f));

    GameObject& buffs = GameObject::Create("FollowCamEffect", &player);
    FollowCamEffect& follow = buffs.AddComponent<FollowCamEffect>();
    // Appended in table order, so an index by UpgradeType finds its own burst: 1 is BuffCapacity.
    // The bursts sit 0.3 above the player's origin and move with it.
    for (const Burst& buff : kBuffs) {
        follow.listBuffEffect.emplace_back(
            BuildBurst(buff, buffs.GetTransform(), {0.f, 0.3f, 0.f}));
    }
    effects.followCamEffect = follow;
    return {effects, follow, effects.bulletDecalPool, effects.spherePiecePool};
}

}  // namespace content
