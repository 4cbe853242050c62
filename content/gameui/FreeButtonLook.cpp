/*
 * Keeps a button's icon and face colour in step with the stored ticket count, repainting on start,
 * on enable and on each Ticket notification.
 */
#include "content/gameui/FreeButtonLook.h"

#include "content/gameui/GameUiKit.h"
#include "engine/ui/Image.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"

namespace content {

using namespace engine;

void FreeButtonLook::Start() {
    Observer::Instance().AddObserver(ObserverKey::Ticket, {this, &FreeButtonLook::Refresh});
    subscribed = true;
    Refresh(std::nullopt);
}

void FreeButtonLook::OnEnable() {
    Refresh(std::nullopt);
}

void FreeButtonLook::OnDestroy() {
    // Set only in Start, so an object destroyed before it started does not remove an observer it
    // never added.
    if (subscribed) {
        Observer::Instance().RemoveObserver(ObserverKey::Ticket, {this, &FreeButtonLook::Refresh});
    }
}

void FreeButtonLook::Refresh(ObserverData) {
    const bool ticket = Prefs::SAVETICKET() > 0;
    if (Image* picture = icon.Get()) {
        picture->sprite = GameUiKit::Sprite(ticket ? "ticket" : "video");
    }
    if (Image* button = face.Get()) {
        button->color = ticket ? GameUiKit::purple : GameUiKit::green;
    }
}

}  // namespace content
