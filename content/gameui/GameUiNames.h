#pragma once

#include <array>
#include <string>

namespace content {

// The scene names of everything a finger can press on the game screen, for scenario runs that
// tap objects by name, and of the few objects a scenario checks. Each name is used once in the
// scene; the shop's select buttons carry the catalogue index of their gun (SelectGun1Button,
// SelectGun2Button, ...).
class GameUiNames {
public:
    // Main screen.
    static inline const std::string tapToStart = "TapToStartButton";
    static inline const std::string setting = "SettingButton";
    static inline const std::string shop = "ShopButton";
    static inline const std::string doubleGun = "DoubleGunButton";
    static inline const std::string hack = "HackButton";
    static inline const std::string hideUi = "HideUIButton";
    static inline const std::string dragSurface = "DragSurface";
    // The four upgrades by UpgradeType: the item itself buys with money, its free button
    // spends a ticket or plays a video.
    static inline const std::array<std::string, 4> upgrade = {"UpgradePower", "UpgradeCapacity",
                                                              "UpgradeFireRate", "UpgradeIncome"};
    static inline const std::array<std::string, 4> upgradeFree = {
        "UpgradePowerFree", "UpgradeCapacityFree", "UpgradeFireRateFree", "UpgradeIncomeFree"};

    // Level complete: the video claim multiplies, the plain claim is the panel's close button.
    static inline const std::string claimVideo = "ClaimVideoButton";
    static inline const std::string claim = "ClaimButton";
    static inline const std::string rewardClaimVideo = "RewardClaimVideoButton";
    static inline const std::string rewardClose = "RewardCloseButton";
    static inline const std::string specialClaimVideo = "SpecialClaimVideoButton";
    static inline const std::string specialClose = "SpecialCloseButton";
    static inline const std::string shopClose = "ShopCloseButton";
    static inline const std::string shopWeaponTab = "ShopWeaponTab";
    static std::string SelectGun(int gunIndex) {
        return "SelectGun" + std::to_string(gunIndex) + "Button";
    }
    static inline const std::string settingClose = "SettingCloseButton";
    static inline const std::string music = "MusicToggle";
    static inline const std::string sound = "SoundToggle";
    static inline const std::string vibration = "VibrationToggle";
    static inline const std::string fullscreen = "FullscreenToggle";

    // Worth checking in a scenario: each is used once, and the counters' and the level's
    // first text is their number.
    static inline const std::string money = "MoneyCounter";
    static inline const std::string tickets = "TicketCounter";
    static inline const std::string level = "Level";
    static inline const std::string home = "Home";
    static inline const std::string levelCompleteMoney = "LevelCompleteMoneyCounter";
    static inline const std::string levelCompleteTickets = "LevelCompleteTicketCounter";
    static inline const std::string shopMoney = "ShopMoneyCounter";
    static inline const std::string shopTickets = "ShopTicketCounter";
    // The popups carry their class names (the claims' analytics events end with them).
    static inline const std::array<std::string, 5> popups = {
        "PopUpLevelComplete", "PopUpReward", "PopUpSpecial", "PopUpShop", "PopUpSetting"};
};

}  // namespace content
