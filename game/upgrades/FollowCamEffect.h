#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// Holds the upgrade buff effects, one per upgrade kind.
class FollowCamEffect : public engine::Behaviour {
public:
    // Indexed by UpgradeType: POWER, CAPACITY, FIRERATE, INCOME.
    std::vector<engine::Ref<engine::ParticleSystem>> listBuffEffect;

    void PlayBuffEffect(int id);
};
