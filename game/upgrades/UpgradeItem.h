#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/core/UpgradeType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One of the home screen's four permanent upgrades. It shows the levels bought for the current
// gun out of those buyable and the price of the next, and sells a level for money or, when
// money is short, for a ticket or a rewarded video.
class UpgradeItem : public engine::Behaviour {
public:
    // "1/3", or "Max".
    engine::Ref<engine::Text> UpgradeProcessText;
    engine::Ref<engine::Text> UpgradeMoneyRequiredText;
    // Ticket or rewarded video; shown only while money is short.
    engine::Ref<engine::Button> FreeButton;
    // Buy with money.
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::GameObject> lockObject;
    // The shine over the item; any behaviour, switched on only while money can buy a level.
    engine::Ref<engine::Behaviour> shinyEffect;
    UpgradeType type = UpgradeType::POWER;

    // Applies `number` levels of this item's kind.
    void Upgrade(int number);

    void Init();
    void SetText();
    void CheckLock();
    void OnUpgradeClick();
    void OnFreeButtonClick();

    // Both ignore the payload.
    void OnMoneyChange(ObserverData data);
    void OnUpgradeGun(ObserverData data);

    // Levels of that kind bought so far, as stored.
    static int StoredProcess(UpgradeType kind);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StoredProcess(int value);
    void Raise(int number);
    bool MoneyIsShort() const;
    bool IsAtMax() const;

    // Per level, in money; depends only on the current gun.
    float moneyRequired = 0.f;
    int currentProcess = 0;
    int maxProcessRequired = 0;
};
