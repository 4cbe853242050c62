#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

class PopMoneyItem;

// A burst of coins that fly out around a point and then into a counter. The coins are made on
// the first burst and reused by every later one.
class PopMoneyEffect : public engine::Behaviour {
public:
    // One coin; its root carries a PopMoneyItem.
    engine::Ref<engine::Template> popMoneyPrefab;
    std::vector<engine::Ref<PopMoneyItem>> listPopMoneyEffect;
    // Coins made on the first burst.
    int numberCoin = 6;

    // Anchored positions within this effect's parent space. `action` (may be empty) runs once,
    // when the last coin arrives.
    void PlayPopMoneyEffect(const glm::vec2& start, const glm::vec2& target,
                            engine::Callback<void()> action);
    // Re-anchors both rectangles to their parents' lower-left corners first.
    void PlayPopMoneyEffect(engine::RectTransform& start, engine::RectTransform& target,
                            engine::Callback<void()> action);
    // Anchors the rectangle to its parent's lower-left corner without moving it on screen.
    void ChangeAnchor(engine::RectTransform& rect);
    // `v` turned counter-clockwise by `delta` radians.
    static glm::vec2 rotate(const glm::vec2& v, float delta);

private:
    void MakeCoins(const glm::vec2& start, const glm::vec2& target,
                   engine::Callback<void()> action);
    static glm::vec2 BurstPoint(const glm::vec2& start, int index);
};
