/*
 * Plays the particle burst on every enable, after the pool's own handling.
 */
#include "game/weapons/BulletDecal.h"

#include "engine/render/ParticleSystem.h"

void BulletDecal::OnEnable() {
    ItemPool::OnEnable();
    if (engine::ParticleSystem* effect = bulletDecalEffect.Get()) {
        effect->Play();
    }
}
