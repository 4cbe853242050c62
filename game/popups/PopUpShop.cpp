/*
 * Keeps one tab open by remembering its button and page, and closes that pair before opening the
 * next. The counters are filled on each enable and again whenever the money or ticket key is
 * notified, from the stored values. Observers are added in Start and removed only in OnDestroy, so
 * hiding the panel does not unregister them.
 */
#include "game/popups/PopUpShop.h"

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

using namespace engine;

namespace {

// The open tab's button stands taller than the others.
constexpr float kClosedTabHeight = 45.f;
constexpr float kOpenTabHeight = 60.f;

void SetHeight(const Ref<Button>& button, float height) {
    if (const Button* widget = button.Get()) {
        if (RectTransform* rect = RectTransform::Of(widget->GetGameObject())) {
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
        }
    }
}

void SetShown(const Ref<GameObject>& page, bool shown) {
    if (GameObject* object = page.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

void PopUpShop::Start() {
    BasePanel::Start();
    // A mismatch is not fatal: OpenTab checks the index against both lists, so with four buttons
    // and three pages only tab 3 is refused.
    if (listTab.size() != listTabButton.size()) {
        Log::Error("PopUpShop: " + std::to_string(listTabButton.size()) + " tab buttons for " +
                   std::to_string(listTab.size()) + " pages; a button without a page does nothing");
    }
    for (std::size_t i = 0; i < listTabButton.size(); ++i) {
        if (Button* button = listTabButton[i].Get()) {
            button->onClick.AddListener([this, i] { OpenTab(static_cast<int>(i)); });
        }
    }
    // The first pair is only recorded, not resized or shown, so the panel must be laid out with
    // its first tab already open.
    activeTabButton = listTabButton.empty() ? Ref<Button>() : listTabButton.front();
    selectedTab = listTab.empty() ? Ref<GameObject>() : listTab.front();
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::Money, {this, &PopUpShop::SetMoneyText});
    hub.AddObserver(ObserverKey::Ticket, {this, &PopUpShop::SetTicketText});
}

void PopUpShop::OnEnable() {
    BasePanel::OnEnable();
    InitText();
}

void PopUpShop::OnDestroy() {
    Observer& hub = Observer::Instance();
    // The pairs must match those added in Start; left behind, an entry would still name this panel
    // after its destruction.
    hub.RemoveObserver(ObserverKey::Money, {this, &PopUpShop::SetMoneyText});
    hub.RemoveObserver(ObserverKey::Ticket, {this, &PopUpShop::SetTicketText});
    BasePanel::OnDestroy();
}

void PopUpShop::OpenTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(listTabButton.size()) ||
        tab >= static_cast<int>(listTab.size())) {
        Log::Warning("PopUpShop: no tab " + std::to_string(tab));
        return;
    }
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_CLICK, false);
    // Closing comes before opening, so a tap on the tab that is already open leaves it open. In
    // the opposite order its page would end up hidden.
    SetHeight(activeTabButton, kClosedTabHeight);
    SetShown(selectedTab, false);
    activeTabButton = listTabButton[tab];
    selectedTab = listTab[tab];
    SetHeight(activeTabButton, kOpenTabHeight);
    SetShown(selectedTab, true);
}

void PopUpShop::InitText() {
    SetMoneyText(std::nullopt);
    SetTicketText(std::nullopt);
}

void PopUpShop::SetMoneyText(ObserverData) {
    if (Text* text = moneyText.Get()) {
        text->text = NumberFormat::Format("{0}", Prefs::SAVEMONEY());
    }
}

void PopUpShop::SetTicketText(ObserverData) {
    if (Text* text = ticketText.Get()) {
        text->text = NumberFormat::Format("{0}", Prefs::SAVETICKET());
    }
}
