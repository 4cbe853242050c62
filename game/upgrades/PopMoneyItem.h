#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// One coin of a money burst.
class PopMoneyItem : public engine::Behaviour {
public:
    // The coin's own rectangle, fetched on first use.
    engine::RectTransform* rect();

    // Out to `targetAnimation`, then into `target` (anchored positions); the coin then hides
    // and runs `action`, which may be empty.
    void FlyToTarget(const glm::vec2& targetAnimation, const glm::vec2& target,
                     engine::Callback<void()> action);

private:
    // Runs the action of the oldest flight still under way and hides the coin.
    void Land();

    engine::Ref<engine::RectTransform> _rect;
    // One entry (maybe empty) per flight under way, oldest from `nextLanding` on. A coin can be
    // sent off again before it lands; flights all take the same time, so they land in order.
    // The completion only names the coin, so starting a flight allocates nothing once warm.
    std::vector<engine::Callback<void()>> landings;
    std::size_t nextLanding = 0;
};
