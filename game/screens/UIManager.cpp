/*
 * Runs the home screen around a level. On start it wires the buttons, fills the counters from
 * stored values and looks for a popup to open; afterwards the counters follow the money and ticket
 * notifications. The popups form a chain: a full reward process opens the reward popup, whose
 * closing draws the next reward and then starts the delayed special-offer check, while any other
 * process value goes to that check directly. Tapping to start cancels a pending check and
 * announces the level. Button and ad callbacks test a Ref to the screen before touching it.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/popups/PopUpReward.h"
#include "game/popups/PopUpSetting.h"
#include "game/popups/PopUpShop.h"
#include "game/popups/PopUpSpecial.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ManagerAds.h"
#include "game/upgrades/ProcessBar.h"

using namespace engine;

namespace {

// The handler runs only while the screen is there: a button may outlive it.
void Bind(const Ref<Button>& button, const char* name, UIManager& screen,
          void (UIManager::*handler)()) {
    Button* target = button.Get();
    if (!target) {
        Log::Warning(std::string("UIManager has no ") + name);
        return;
    }
    target->onClick.AddListener([self = Ref<UIManager>(&screen), handler] {
        if (UIManager* live = self.Get()) {
            (live->*handler)();
        }
    });
}

// A reference that is unset or whose target is gone is skipped silently, so callers need no check
// of their own.
template <class T>
void SetActive(const Ref<T>& component, bool value) {
    if (T* target = component.Get()) {
        target->GetGameObject().SetActive(value);
    }
}

void PlayClick() {
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_CLICK, false);
}

// Returns null after logging when there is no manager; callers then skip the ad and carry on.
ManagerAds* Ads() {
    ManagerAds* ads = ManagerAds::ins.Get();
    if (!ads) {
        Log::Warning("UIManager found no ads manager");
    }
    return ads;
}

// Fills the popup with the record at `id`, lowered to the last one when beyond the list.
template <class Record>
bool Offer(PopUpReward& popup, const std::vector<Record>& list, int id) {
    if (list.empty()) {
        return false;
    }
    // With four records, id 7 gives record 3 and id -1 gives record 0. The empty case has to leave
    // earlier, as the upper bound would be -1.
    popup.Init(list[std::clamp(id, 0, static_cast<int>(list.size()) - 1)]);
    return true;
}

// Settings and shop: the game waits while they are open, and they resume it when they close.
template <class Popup>
void OpenPaused(const Ref<Popup>& popup, const std::string& button) {
    PlayClick();
    if (!popup) {
        // Pausing with nothing on screen to resume from would freeze the game.
        Log::Warning("UIManager has no popup for " + button);
        return;
    }
    GameManager::Instance().Pause();
    SetActive(popup, true);
    AnalyticsEvents::LogClickButton(button);
}

}  // namespace

void UIManager::Awake() {
    KivSingleton::Awake();
    // A duplicate main screen is destroyed by the base; only the one kept is recorded.
    if (&UIManager::Instance() == this) {
        MainScreen::Record(*this);
    }
}

void UIManager::Start() {
    Bind(HackButton, "HackButton", *this, &UIManager::OnHackButton);
    Bind(HideUIButton, "HideUIButton", *this, &UIManager::OnHideUIButton);
    SetLevelText();
    // The counters are written once by hand here because a notification only arrives with a later
    // change. The handlers ignore the payload, so an empty one will do.
    SetMoneyText(std::nullopt);
    SetTicketText(std::nullopt);
    InitButton();
    CheckShowPopUpReward();
    Observer& hub = Singleton<Observer>::Instance();
    hub.AddObserver(ObserverKey::Money, Observer::CallBackObserver(this, &UIManager::SetMoneyText));
    hub.AddObserver(ObserverKey::Ticket,
                    Observer::CallBackObserver(this, &UIManager::SetTicketText));
}

void UIManager::OnDestroy() {
    KivSingleton::OnDestroy();
    Observer& hub = Singleton<Observer>::Instance();
    // These pairs of key and method must mirror the ones added in Start; an observer added there
    // needs its removal here.
    hub.RemoveObserver(ObserverKey::Money,
                       Observer::CallBackObserver(this, &UIManager::SetMoneyText));
    hub.RemoveObserver(ObserverKey::Ticket,
                       Observer::CallBackObserver(this, &UIManager::SetTicketText));
}

void UIManager::SetLevelText() {
    Text::Write(levelText, NumberFormat::Format("Level {0}", Prefs::SAVELEVEL()));
}

void UIManager::SetMoneyText(ObserverData) {
    Text::Write(moneyText, NumberFormat::Format("{0}", Prefs::SAVEMONEY()));
}

void UIManager::SetTicketText(ObserverData) {
    Text::Write(ticketText, NumberFormat::Format("{0}", Prefs::SAVETICKET()));
}

void UIManager::InitButton() {
    Bind(settingButton, "settingButton", *this, &UIManager::OnSettingButtonClick);
    Bind(tapToStartButton, "tapToStartButton", *this, &UIManager::OnTapToStartButtonClick);
    Bind(shopButton, "shopButton", *this, &UIManager::OnShopButtonClick);
    Bind(doubleGunButton, "doubleGunButton", *this, &UIManager::OnDoubleGunButtonClick);
    // Offered from the visit after the player first met a double-gun target.
    if (Prefs::SAVEHAVEDOUBLEGUNBUTTON() == 0) {
        SetActive(doubleGunButton, false);
    }
}

void UIManager::CheckShowPopUpReward() {
    const auto type = static_cast<Accessory>(Prefs::SAVE_REWARD_TYPE());
    // Only a stored value of exactly 100 opens the reward popup.
    if (Prefs::SAVE_REWARD_PROCESS() != 100.f) {
        CheckGameLoseToShowPopUpSpecial();
        return;
    }
    // Cleared before the popup opens, so a full process is offered once even if the scene goes
    // away while the popup is still up.
    Prefs::SAVE_REWARD_PROCESS(0.f);
    ShowPopUpReward(type, [self = Ref<UIManager>(this)] {
        if (UIManager* screen = self.Get()) {
            // The next reward is drawn only after closing, because drawing overwrites the stored
            // kind and id that describe the current offer. The special-offer check also waits for
            // the close, which keeps the two popups from opening together.
            screen->SetNextReward();
            screen->CheckGameLoseToShowPopUpSpecial();
        }
    });
}

void UIManager::CheckGameLoseToShowPopUpSpecial() {
    // At most one check is pending: a new request replaces the old one and restarts its one-second
    // wait.
    if (corIECheckShowPopUpSpecial) {
        StopRoutine(corIECheckShowPopUpSpecial);
    }
    corIECheckShowPopUpSpecial = StartRoutine(IECheckShowPopUpSpecial());
}

Routine UIManager::IECheckShowPopUpSpecial() {
    co_await WaitForSeconds{1.f};
    // The handle is cleared as soon as the wait ends, so that a non-empty handle means a check can
    // still be cancelled. The loss count is read after the wait and not when the check was
    // requested.
    corIECheckShowPopUpSpecial = {};
    if (PersistentValue::Instance().CountGameLose > 0) {
        ShowPopUpSpecial();
    }
}

void UIManager::ShowPopUpSpecial() {
    SetActive(popUpSpecial, true);
}

// Opens the reward popup on the stored record of the given kind and leaves `action` to run when it
// closes. If the popup is missing or the kind has no records, `action` runs at once, before this
// returns.
void UIManager::ShowPopUpReward(Accessory type, std::function<void()> action) {
    const GameManager& game = GameManager::Instance();
    PopUpReward* popup = popUpReward.Get();
    bool offered = false;
    if (popup) {
        switch (type) {
            case Accessory::GLOVE:
                offered = Offer(*popup, game.listGloveData, Prefs::SAVE_REWARD_ID());
                break;
            case Accessory::TATTOO:
                offered = Offer(*popup, game.listTattooData, Prefs::SAVE_REWARD_ID());
                break;
            case Accessory::CLOCK:
                offered = Offer(*popup, game.listClockData, Prefs::SAVE_REWARD_ID());
                break;
            case Accessory::SKIN:
                // The skin of the next gun.
                offered = Offer(*popup, game.listSkinData, Prefs::SAVEGUNID() + 1);
                break;
        }
    }
    if (!offered) {
        // Nothing to show: go on as if the user had declined, so the flow after it still runs.
        Log::Warning("UIManager has no reward to offer of kind " +
                     std::to_string(static_cast<int>(type)));
        if (action) {
            action();
        }
        return;
    }
    // Set before activation, so the popup already has its follow-up when it appears.
    popup->OnCloseAction = std::move(action);
    SetActive(popUpReward, true);
}

void UIManager::SetNextReward() {
    // The upper bound is exclusive, giving 0, 1 or 2; a kind that is neither glove nor tattoo is
    // handled as a clock below.
    const int kind = Random::Range(0, 3);
    Prefs::SAVE_REWARD_TYPE(kind);
    const GameManager& game = GameManager::Instance();
    int worn = -1;
    std::size_t count = 0;
    switch (static_cast<Accessory>(kind)) {
        case Accessory::GLOVE:
            worn = Prefs::SAVEGLOVEID();
            count = game.listGloveData.size();
            break;
        case Accessory::TATTOO:
            worn = Prefs::SAVETATTOOID();
            count = game.listTattooData.size();
            break;
        default:
            worn = Prefs::SAVECLOCKID();
            count = game.listClockData.size();
            break;
    }
    int id = 0;
    // Redraws until the id differs from the worn one: with three records and number 1 worn, the
    // result is 0 or 2. The guard matters because a single record that is already worn would loop
    // forever. With one record or none the id stays 0.
    if (count > 1) {
        do {
            id = Random::Range(0, static_cast<int>(count));
        } while (id == worn);
    }
    Prefs::SAVE_REWARD_ID(id);
}

void UIManager::ShowPopUpComplete() {
    if (GameObject* map = GameManager::Instance().map.Get()) {
        map->SetActive(false);
    }
    SetActive(popUpLevelComplete, true);
    if (ManagerAds* ads = Ads()) {
        // No callback is passed: the completion popup is already active and nothing here waits for
        // the ad to close.
        ads->ShowInterstitial(nullptr);
    }
}

void UIManager::OnTapToStartButtonClick() {
    // A check still waiting would otherwise open the special offer over the level that is about to
    // start.
    if (corIECheckShowPopUpSpecial) {
        StopRoutine(corIECheckShowPopUpSpecial);
        corIECheckShowPopUpSpecial = {};
    }
    if (GameObject* home = HideWhenGamePlayObject.Get()) {
        home->SetActive(false);
    }
    // Read before observers are notified, so both events below carry the level being started even
    // if an observer changes the stored one.
    const int level = Prefs::SAVELEVEL();
    Singleton<Observer>::Instance().Notify(ObserverKey::StartGame);
    // Nothing raises the play count, so in practice every start logs this.
    if (Prefs::SAVEPLAYLEVELTIME() <= 0) {
        AnalyticsEvents::LogStartLevel(level);
    }
    AnalyticsEvents::LogPlayLevel(level);
    CheckInternet();
}

// Logs only changes against the stored flag. With 1 stored and no connection it stores 0 and logs
// once; further calls while offline do nothing until the connection returns.
void UIManager::CheckInternet() {
    const bool reachable = Device::InternetReachability() != NetworkReachability::NotReachable;
    const int stored = Prefs::SAVE_INTERNET();
    if (reachable && stored == 0) {
        Prefs::SAVE_INTERNET(1);
        AnalyticsEvents::LogInternetCheck(true, false);
    } else if (!reachable && stored == 1) {
        Prefs::SAVE_INTERNET(0);
        AnalyticsEvents::LogInternetCheck(false, false);
    }
}

void UIManager::OnSettingButtonClick() {
    OpenPaused(popUpSetting, "Setting");
}

void UIManager::OnShopButtonClick() {
    OpenPaused(popUpShop, "Shop");
}

void UIManager::OnDoubleGunButtonClick() {
    PlayClick();
    if (ManagerAds* ads = Ads()) {
        // The reward is granted only if the video paid and this screen still exists when the
        // answer comes. Otherwise the button stays as it was, so the player can try again on the
        // same screen.
        ads->ShowRewarded([self = Ref<UIManager>(this)](bool earned) {
            UIManager* screen = self.Get();
            if (!earned || !screen) {
                return;
            }
            Singleton<Observer>::Instance().Notify(ObserverKey::DoubleGun);
            SetActive(screen->doubleGunButton, false);
            AnalyticsEvents::LogReward("Double_Gun");
        });
    }
    // Counts the click itself, whatever becomes of the video and even without an ads manager.
    AnalyticsEvents::LogClickButton("Double_Gun");
}

void UIManager::IncreaseCapacityBar(float percent) {
    if (ProcessBar* bar = capacityBar.Get()) {
        bar->IncreaseProcessBar(percent);
    }
}

void UIManager::OnHackButton() {
    Prefs::SAVEMONEY(Prefs::SAVEMONEY() + 999999.f);
    // Marks ids 0 to 5 as owned, six guns, regardless of how many the catalogue holds.
    for (int id = 0; id <= 5; ++id) {
        Prefs::SET_WEAPON_OWNED(id, 1);
    }
}

void UIManager::OnHideUIButton() {
    // The flag flips even when UIGame is missing, so it records the requested state and not what
    // is on screen.
    isShowUI = !isShowUI;
    if (GameObject* ui = UIGame.Get()) {
        ui->SetActive(isShowUI);
    }
}
