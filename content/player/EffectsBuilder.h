#pragma once

#include "engine/core/Ref.h"

class EffectManager;
class FollowCamEffect;
class ItemPoolManager;
class SlideRay;
namespace engine {
class Transform;
}

namespace content {

// The effect manager with its decal and fragment pools and the bursts it moves and replays,
// and the upgrade buff effects, which play around the runner's feet.
class EffectsBuilder {
public:
    struct Parts {
        engine::Ref<EffectManager> effectManager;
        engine::Ref<FollowCamEffect> followCamEffect;
        engine::Ref<ItemPoolManager> bulletDecalPool;
        engine::Ref<ItemPoolManager> spherePiecePool;
    };

    // Pools go under `pools`, the buff effects under `player`. The decal and fragment
    // templates are the registered ones (TrackTemplates).
    static Parts Build(engine::Transform& pools, engine::Transform& player, SlideRay* slideRay);
};

}  // namespace content
