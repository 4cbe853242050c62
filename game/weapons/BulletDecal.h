#pragma once

#include "engine/core/Ref.h"
#include "game/core/ItemPool.h"

namespace engine {
class ParticleSystem;
}

// The small hole a bullet leaves on a track object; it plays its burst each time it is taken.
class BulletDecal : public ItemPool {
public:
    engine::Ref<engine::ParticleSystem> bulletDecalEffect;

protected:
    void OnEnable() override;
};
