/*
 * Assembles the game scene's interface under one canvas object by calling the section builders in
 * the order their parts stack, later ones over earlier ones. The UIManager is added before any
 * section because the main screen, debug buttons and overlay are built against it, and it then
 * receives each popup. The upgrade items made for the panel are also handed to the special popup,
 * so the panel has to be built first.
 */
#include "content/gameui/GameUiBuilder.h"

#include <algorithm>
#include <string>

#include "content/gameui/GameUiKit.h"
#include "content/gameui/LevelCompletePopupBuilder.h"
#include "content/gameui/MainScreenBuilder.h"
#include "content/gameui/RewardPopupBuilder.h"
#include "content/gameui/SettingPopupBuilder.h"
#include "content/gameui/ShopPopupBuilder.h"
#include "content/gameui/SpecialPopupBuilder.h"
#include "content/gameui/UpgradePanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ButtonMove.h"
#include "game/level/GameManager.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/popups/PopUpReward.h"
#include "game/popups/PopUpSetting.h"
#include "game/popups/PopUpShop.h"
#include "game/popups/PopUpSpecial.h"
#include "game/screens/UIManager.h"
#include "game/upgrades/UpgradeBar.h"
#include "game/upgrades/UpgradeItem.h"

namespace content {

using namespace engine;

namespace {

// The first gun gets no card, so six guns make five cards. A missing manager is logged and the
// default catalogue size used, so the build still goes on.
int ShopCardCount(const GameManager* gameManager) {
    if (!gameManager) {
        Log::Warning("GameUiBuilder: no game manager given; the shop is laid out for " +
                     std::to_string(GameUiBuilder::defaultGunCount) + " guns");
        return GameUiBuilder::defaultGunCount - 1;
    }
    // The size is made signed before the subtraction: an empty list gives -1, raised to 0, where
    // an unsigned size would wrap to a huge count.
    return std::max(0, static_cast<int>(gameManager->listGunData.size()) - 1);
}

}  // namespace

GameUiBuilder::Outputs GameUiBuilder::Build(const Inputs& inputs) {
    World::BuildScope scope(World::Current());
    GameObject& root = GameObject::CreateWith<RectTransform>("GameCanvas");
    Outputs outputs;
    outputs.canvas = root.AddComponent<Canvas>();
    UIManager& ui = root.AddComponent<UIManager>();
    outputs.uiManager = ui;
    Transform& canvas = root.GetTransform();

    const MainScreenBuilder::Parts screen = MainScreenBuilder::Build(canvas, ui);
    outputs.dragSurface = screen.dragSurface;
    const UpgradePanelBuilder::Parts upgrades = UpgradePanelBuilder::Build(*screen.home);
    for (std::size_t i = 0; i < upgrades.items.size(); ++i) {
        outputs.upgradeItems[i] = upgrades.items[i];
    }
    outputs.upgradeBar = upgrades.bar;

    MainScreenBuilder::BuildDebugButtons(canvas, ui, inputs.showDebugButtons);
    // Above the main screen; the reward popup last, as it can open over the others (the
    // skin offer at the end of a level comes before the level complete popup).
    Transform& popups = GameUiKit::Fill("Popups", canvas);
    ui.popUpSpecial = SpecialPopupBuilder::Build(popups, upgrades.items);
    ui.popUpShop = ShopPopupBuilder::Build(popups, ShopCardCount(inputs.gameManager));
    ui.popUpSetting = SettingPopupBuilder::Build(popups);
    ui.popUpLevelComplete = LevelCompletePopupBuilder::Build(popups);
    ui.popUpReward = RewardPopupBuilder::Build(popups);

    MainScreenBuilder::BuildOverlay(canvas, ui);
    // Runs last because it walks the buttons that exist under the root at this moment; one added
    // later would keep its unpadded touch area.
    GameUiKit::FingerSizedTargets(root);
    return outputs;
}

}  // namespace content
