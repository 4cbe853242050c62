#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Accessory.h"
#include "game/core/KivSingleton.h"
#include "game/core/Observer.h"
#include "game/level/MainScreen.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PopUpLevelComplete;
class PopUpReward;
class PopUpSetting;
class PopUpShop;
class PopUpSpecial;
class ProcessBar;

// The game scene's main screen: the counters, tap to start, the settings, shop and double-gun
// buttons, and the rules that open the popups between levels. Lives for one level. The counters
// and effects the rest of the game reaches are its MainScreen fields.
class UIManager : public KivSingleton<UIManager>, public MainScreen {
public:
    engine::Ref<engine::Text> ticketText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> tapToStartButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> doubleGunButton;
    // The home-screen elements that go away once a level starts.
    engine::Ref<engine::GameObject> HideWhenGamePlayObject;
    engine::Ref<PopUpShop> popUpShop;
    engine::Ref<PopUpSetting> popUpSetting;
    engine::Ref<PopUpLevelComplete> popUpLevelComplete;
    engine::Ref<PopUpSpecial> popUpSpecial;
    engine::Ref<PopUpReward> popUpReward;
    // The in-run capacity bar.
    engine::Ref<ProcessBar> capacityBar;
    // Debug: money and every gun.
    engine::Ref<engine::Button> HackButton;
    // Debug: shows or hides UIGame.
    engine::Ref<engine::Button> HideUIButton;
    engine::Ref<engine::GameObject> UIGame;
    bool isShowUI = true;
    // The pending special-offer check, if any.
    engine::RoutineHandle corIECheckShowPopUpSpecial;

    void ShowPopUpComplete() override;
    void ShowPopUpReward(Accessory type, std::function<void()> action) override;
    void ShowPopUpSpecial();
    void IncreaseCapacityBar(float percent) override;

    void InitButton();
    void CheckShowPopUpReward();
    void CheckGameLoseToShowPopUpSpecial();
    engine::Routine IECheckShowPopUpSpecial();
    // Draws the next accessory reward: a glove, tattoo or clock other than the one worn.
    void SetNextReward();
    void CheckInternet();

    void OnSettingButtonClick();
    void OnTapToStartButtonClick();
    void OnShopButtonClick();
    void OnDoubleGunButtonClick();
    void OnHackButton();
    void OnHideUIButton();

    // Both re-read the stored value; the payload is ignored.
    void SetMoneyText(ObserverData data);
    void SetTicketText(ObserverData data);
    void SetLevelText();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
