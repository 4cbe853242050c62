/*
 * Plays the buff effect stored at a given index. An index outside the list and an empty entry are
 * treated alike: a warning is logged and nothing plays.
 */
#include "game/upgrades/FollowCamEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void FollowCamEffect::PlayBuffEffect(int id) {
    // The range test must precede the cast, which would turn a negative id into a huge index.
    ParticleSystem* effect = id >= 0 && id < static_cast<int>(listBuffEffect.size())
                                 ? listBuffEffect[static_cast<std::size_t>(id)].Get()
                                 : nullptr;
    if (!effect) {
        Log::Warning("FollowCamEffect '" + GetGameObject().Name() + "' has no buff effect " +
                     std::to_string(id));
        return;
    }
    effect->Play();
}
