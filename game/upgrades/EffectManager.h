#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/KivSingleton.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

class FollowCamEffect;
class ItemPoolManager;
class SlideRay;
class Target;

// The game scene's visual feedback on the track: pooled bullet decals and sphere pieces, the
// single-instance bursts that are moved and replayed, and the upgrade buff effects. Lives for
// one level.
class EffectManager : public KivSingleton<EffectManager> {
public:
    engine::Ref<ItemPoolManager> bulletDecalPool;
    engine::Ref<ItemPoolManager> spherePiecePool;
    // Where sphere pieces fly once their target is gone.
    engine::Ref<SlideRay> slideRay;
    engine::Ref<engine::ParticleSystem> dirtyEffect;
    engine::Ref<engine::ParticleSystem> greyDirtyEffect;
    engine::Ref<engine::ParticleSystem> hitSphereEffect;
    engine::Ref<engine::ParticleSystem> bulletDisappearEffect;
    engine::Ref<engine::ParticleSystem> moneyPackEffect;
    engine::Ref<FollowCamEffect> followCamEffect;

    // A decal at `position` (world), riding on `target` until the target goes away.
    void SpawnBulletDecal(const glm::vec3& position, Target& target);
    // `count` pieces around `position`, coloured with `mat`, that fly to the slide ray when
    // `target` goes away.
    void SpawnSpherePiece(const glm::vec3& position, const std::shared_ptr<engine::Material>& mat,
                          Target& target, int count);
    void PlayDirtyEffect(const glm::vec3& position);
    void PlayGreyDirtyEffect(const glm::vec3& position);
    void PlayHitSphereEffect(const glm::vec3& position);
    void PlayBulletDisappearEffect(const glm::vec3& position);
    void PlayMoneyPackEffect(const glm::vec3& position);
    // `id` is an UpgradeType.
    void PlayBuffEffect(int id);
};
