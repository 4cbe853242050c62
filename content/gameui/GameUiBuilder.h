#pragma once

#include <array>

#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

class ButtonMove;
class GameManager;
class UIManager;
class UpgradeBar;
class UpgradeItem;

namespace content {

// The game scene's whole screen-space UI, laid out in code: one canvas with the drag
// surface, the main screen (UIManager with every widget it refers to), the upgrade panel and
// the five popups, all wired. Portrait, laid out at 1080 x 1920 and anchored to the screen's
// edges so it holds from tall phones to tablets. Popups start hidden.
//
// Tappable objects carry the names of GameUiNames, each used once.
class GameUiBuilder {
public:
    struct Inputs {
        // Its gun catalogue sizes the shop's weapon page (a card per gun but the first). The
        // page itself reads the catalogue from the scene's game manager when it opens, so set
        // the lists before building. Without one the page is laid out for six guns.
        const GameManager* gameManager = nullptr;
        // Shows the debug buttons (money and every gun, hide the in-game UI). They are built
        // and wired either way.
        bool showDebugButtons = false;
    };

    struct Outputs {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<UIManager> uiManager;
        // The full-screen drag surface behind the buttons that steers the runner.
        engine::Ref<ButtonMove> dragSurface;
        // By UpgradeType.
        std::array<engine::Ref<UpgradeItem>, 4> upgradeItems;
        engine::Ref<UpgradeBar> upgradeBar;
    };

    // Builds into the scene being built (or the active scene). Call it once per scene: the
    // main screen is a singleton.
    static Outputs Build(const Inputs& inputs);

    static constexpr int defaultGunCount = 6;
};

}  // namespace content
