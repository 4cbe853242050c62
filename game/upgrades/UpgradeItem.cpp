/*
 * Sells one kind of upgrade for money, a ticket or a rewarded video. All three ways end in
 * Upgrade, which stores the new level, raises the matching stat and announces it to the gun bar.
 * Price and level limit depend on the selected gun, so Init reads them again when the gun changes.
 * CheckLock turns the balance and the level into what the player can press.
 */
#include "game/upgrades/UpgradeItem.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/core/ValueType.h"
#include "game/level/MainScreen.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ManagerAds.h"
#include "game/upgrades/DecreaseEffect.h"
#include "game/upgrades/EffectManager.h"

using namespace engine;

namespace {

// The enumerators' names, as the reward analytics spell them.
const std::array<std::string, 4> kTypeNames = {"POWER", "CAPACITY", "FIRERATE", "INCOME"};

constexpr float kBasePrice = 24.f;
constexpr float kPriceGrowthPerGun = 1.3f;
constexpr float kPowerPerLevel = 0.5f;
constexpr float kFireRatePerLevel = 0.1f;
// A capacity this close below a whole number is that number: thirds and fifths of a bullet do
// not add up exactly in single precision.
constexpr float kWholeCapacityTolerance = 0.0001f;

void PlaySpendEffect(ValueType type, float amount, const Ref<RectTransform>& counter) {
    const MainScreen* screen = MainScreen::Current();
    ::DecreaseEffect* effect = screen ? screen->DecreaseEffect.Get() : nullptr;
    RectTransform* from = counter.Get();
    if (!effect || !from) {
        Log::Warning("UpgradeItem: the main screen has no spending effect or counter to show");
        return;
    }
    // The effect hides itself after each run, so it has to be active again before it can play.
    effect->GetGameObject().SetActive(true);
    effect->PlayDecreaseEffect(type, amount, *from, nullptr);
}

}  // namespace

void UpgradeItem::Start() {
    // The listeners hold a Ref instead of a bare this, so a click that comes after the item is
    // gone finds null and does nothing.
    const Ref<UpgradeItem> self(this);
    if (Button* buy = thisButton.Get()) {
        buy->onClick.AddListener([self] {
            if (UpgradeItem* item = self.Get()) {
                item->OnUpgradeClick();
            }
        });
    }
    if (Button* free = FreeButton.Get()) {
        free->onClick.AddListener([self] {
            if (UpgradeItem* item = self.Get()) {
                item->OnFreeButtonClick();
            }
        });
    }
    Init();
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::Money, {this, &UpgradeItem::OnMoneyChange});
    hub.AddObserver(ObserverKey::UpgradeGun, {this, &UpgradeItem::OnUpgradeGun});
}

void UpgradeItem::OnDestroy() {
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::Money, {this, &UpgradeItem::OnMoneyChange});
    hub.RemoveObserver(ObserverKey::UpgradeGun, {this, &UpgradeItem::OnUpgradeGun});
}

void UpgradeItem::Init() {
    maxProcessRequired = Prefs::SAVEUPGRADEPROCESS();
    // Single precision, halves to the even neighbour: 24, 31, 41, 53, 69, 89 for guns 0 to 5.
    moneyRequired = std::nearbyint(
        kBasePrice * std::pow(kPriceGrowthPerGun, static_cast<float>(Prefs::SAVEGUNID())));
    currentProcess = StoredProcess(type);
    // SetText comes before CheckLock because CheckLock replaces the "5/5" it writes with "Max".
    SetText();
    CheckLock();
}

void UpgradeItem::SetText() {
    if (Text* process = UpgradeProcessText.Get()) {
        process->text = std::to_string(currentProcess) + "/" + std::to_string(maxProcessRequired);
    }
    if (Text* price = UpgradeMoneyRequiredText.Get()) {
        price->text = NumberFormat::OneDecimal(moneyRequired);
    }
}

bool UpgradeItem::MoneyIsShort() const {
    // A balance equal to the price is enough to buy.
    return Prefs::SAVEMONEY() < moneyRequired;
}

bool UpgradeItem::IsAtMax() const {
    return currentProcess >= maxProcessRequired;
}

// With a price of 24 and level 2/5, a balance of 30 enables the buy button and the shine, while 10
// shows the lock and the free button. At 5/5 the lock shows whatever the balance, and the free
// button is hidden.
void UpgradeItem::CheckLock() {
    const bool shortOfMoney = MoneyIsShort();
    const bool atMax = IsAtMax();
    if (atMax) {
        if (Text* process = UpgradeProcessText.Get()) {
            process->text = "Max";
        }
    }
    if (Button* free = FreeButton.Get()) {
        free->GetGameObject().SetActive(!atMax && shortOfMoney);
    }
    if (GameObject* lock = lockObject.Get()) {
        lock->SetActive(shortOfMoney || atMax);
    }
    const bool canBuy = !shortOfMoney && !atMax;
    if (Button* buy = thisButton.Get()) {
        buy->SetEnabled(canBuy);
    }
    if (Behaviour* shine = shinyEffect.Get()) {
        shine->SetEnabled(canBuy);
    }
}

// Does not compare the balance with the price itself; it relies on CheckLock having disabled the
// button when money is short or the level is at its maximum.
void UpgradeItem::OnUpgradeClick() {
    const MainScreen* screen = MainScreen::Current();
    PlaySpendEffect(ValueType::MONEY, moneyRequired, screen ? screen->MoneyRect : nullptr);
    // Paid before Upgrade, whose closing CheckLock must judge the reduced balance.
    Prefs::SAVEMONEY(Prefs::SAVEMONEY() - moneyRequired);
    Upgrade(1);
}

void UpgradeItem::OnFreeButtonClick() {
    // A ticket is used up first; the video is offered only when none is left.
    if (Prefs::SAVETICKET() > 0) {
        const MainScreen* screen = MainScreen::Current();
        PlaySpendEffect(ValueType::TICKET, 1.f, screen ? screen->TicketRect : nullptr);
        Prefs::SAVETICKET(Prefs::SAVETICKET() - 1);
        Upgrade(1);
        return;
    }
    ManagerAds* ads = ManagerAds::ins.Get();
    if (!ads) {
        Log::Warning("UpgradeItem: no ads manager to show a rewarded video");
        return;
    }
    // The result may come after this item has been destroyed, so the callback checks the Ref as
    // well as `paid`. An unpaid video changes nothing.
    ads->ShowRewarded([self = Ref<UpgradeItem>(this)](bool paid) {
        UpgradeItem* item = self.Get();
        if (!paid || !item) {
            return;
        }
        item->Upgrade(1);
        // The type is the index, so kTypeNames must keep the order of the UpgradeType enumerators.
        AnalyticsEvents::LogRewardUpgrade(kTypeNames[static_cast<std::size_t>(item->type)]);
    });
}

void UpgradeItem::OnMoneyChange(ObserverData) {
    CheckLock();
}

void UpgradeItem::OnUpgradeGun(ObserverData) {
    Init();
}

// The counter and the stat are stored before Upgrade is announced, because the bar may answer by
// selecting the next gun and zeroing the counters; a later store would carry an old level over to
// the new gun. The text and the lock come last so that they show the values left after that.
void UpgradeItem::Upgrade(int number) {
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_UPGRADE, false);
    EffectManager::Instance().PlayBuffEffect(static_cast<int>(type));
    currentProcess += number;
    StoredProcess(StoredProcess(type) + number);
    Raise(number);
    Observer::Instance().Notify(ObserverKey::Upgrade);
    SetText();
    CheckLock();
}

void UpgradeItem::Raise(int number) {
    switch (type) {
        case UpgradeType::POWER:
            Prefs::SAVEPOWER(Prefs::SAVEPOWER() + kPowerPerLevel * static_cast<float>(number));
            Observer::Instance().Notify(ObserverKey::Power);
            break;
        case UpgradeType::CAPACITY: {
            const int buyable = Prefs::SAVEUPGRADEPROCESS();
            if (buyable <= 0) {
                Log::Warning(
                    "UpgradeItem: no Capacity level can be bought for this gun; "
                    "capacity unchanged");
            } else {
                // A full set of levels adds one whole bullet: with 3 buyable levels each adds 1/3,
                // taking 5 to 6.
                Prefs::SAVECAPACITY(Prefs::SAVECAPACITY() +
                                    static_cast<float>(number) / static_cast<float>(buyable));
            }
            const float capacity = Prefs::SAVECAPACITY();
            // Catches only values just below a whole number: 5.99999 gives 0.99999 - 1, about
            // -0.00001, and is stored as 6, while 5.33 gives -0.67 and stays. Without it the whole
            // part, which is the bullet count, would remain 5.
            if (std::abs(capacity - std::trunc(capacity) - 1.f) <= kWholeCapacityTolerance) {
                Prefs::SAVECAPACITY(std::nearbyint(capacity));
            }
            // Sent after the rounding, so listeners that read the stored capacity get the
            // corrected value.
            Observer::Instance().Notify(ObserverKey::Capacity);
            break;
        }
        // Fire rate and income announce no key of their own; Upgrade still sends the general one.
        case UpgradeType::FIRERATE:
            Prefs::SAVEFIRERATE(Prefs::SAVEFIRERATE() +
                                kFireRatePerLevel * static_cast<float>(number));
            break;
        case UpgradeType::INCOME:
            Prefs::SAVEINCOME(Prefs::SAVEINCOME() + static_cast<float>(number));
            break;
    }
}

int UpgradeItem::StoredProcess(UpgradeType kind) {
    switch (kind) {
        case UpgradeType::POWER:
            return Prefs::SAVEPOWERPROCESS();
        case UpgradeType::CAPACITY:
            return Prefs::SAVECAPACITYPROCESS();
        case UpgradeType::FIRERATE:
            return Prefs::SAVEFIRERATEPROCESS();
        case UpgradeType::INCOME:
            return Prefs::SAVEINCOMEPROCESS();
    }
    return 0;
}

// The argument picks the overload: an UpgradeType reads that kind's counter, an int overwrites the
// counter of this item's own type.
void UpgradeItem::StoredProcess(int value) {
    switch (type) {
        case UpgradeType::POWER:
            Prefs::SAVEPOWERPROCESS(value);
            break;
        case UpgradeType::CAPACITY:
            Prefs::SAVECAPACITYPROCESS(value);
            break;
        case UpgradeType::FIRERATE:
            Prefs::SAVEFIRERATEPROCESS(value);
            break;
        case UpgradeType::INCOME:
            Prefs::SAVEINCOMEPROCESS(value);
            break;
    }
}
