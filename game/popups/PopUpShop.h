#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The shop: tab buttons over their pages, and the money and ticket counters.
class PopUpShop : public BasePanel {
public:
    // In tab order; listTab holds the pages in the same order.
    std::vector<engine::Ref<engine::Button>> listTabButton;
    std::vector<engine::Ref<engine::GameObject>> listTab;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> ticketText;
    engine::Ref<engine::Button> activeTabButton;
    engine::Ref<engine::GameObject> selectedTab;

    void OpenTab(int tab);
    void InitText();
    // Both re-read the stored value; the payload is ignored.
    void SetMoneyText(ObserverData data);
    void SetTicketText(ObserverData data);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
};
