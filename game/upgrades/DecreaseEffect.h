#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ValueType.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// A "-amount" label with the currency's icon that rises from a counter when money or a ticket
// is spent, then hides itself.
class DecreaseEffect : public engine::Behaviour {
public:
    // Indexed by ValueType: MONEY, TICKET.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::Text> decreaseAmountText;
    engine::Ref<engine::Image> decreaseImage;

    // The element's own rectangle, fetched on first use.
    engine::RectTransform* rectTransform();

    // The caller activates this object first. `callback` may be empty.
    void PlayDecreaseEffect(ValueType type, float amount, engine::RectTransform& start,
                            std::function<void()> callback);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};
