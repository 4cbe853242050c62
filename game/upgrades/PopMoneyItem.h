#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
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
                     std::function<void()> action);

private:
    engine::Ref<engine::RectTransform> _rect;
};
