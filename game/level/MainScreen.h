#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/Accessory.h"

namespace engine {
class Behaviour;
class RectTransform;
class Text;
}  // namespace engine

class DecreaseEffect;
class PopMoneyEffect;

// The main screen as the level flow, the weapons, the upgrades, the track and the popups see
// it: the counters money flies to, the capacity bar and the popups that end a level. The main
// screen itself (UIManager) sits above all of them and opens the popups, so it takes on this
// face and records itself here in its creation step; nobody below includes it.
class MainScreen {
public:
    // Also written by the money gates while money counts up.
    engine::Ref<engine::Text> moneyText;
    // Where ticket and money effects fly to.
    engine::Ref<engine::RectTransform> TicketRect;
    engine::Ref<engine::RectTransform> MoneyRect;
    engine::Ref<::PopMoneyEffect> PopMoneyEffect;
    engine::Ref<::DecreaseEffect> DecreaseEffect;

    virtual void ShowPopUpComplete() = 0;
    // `action` runs when the reward popup closes.
    virtual void ShowPopUpReward(Accessory type, std::function<void()> action) = 0;
    virtual void IncreaseCapacityBar(float percent) = 0;

    // The main screen of the loaded level; null while there is none.
    static MainScreen* Current();

protected:
    // `self` is the main screen's own component; the record ends with its object.
    static void Record(engine::Behaviour& self);
    ~MainScreen() = default;
};
