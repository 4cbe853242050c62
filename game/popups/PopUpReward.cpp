/*
 * Fills an offer card and grants the offer after a rewarded video. An Init call sets the texts and
 * icon and remembers type and id, which Grant later uses to pick and write the preference, so Init
 * has to come before a claim. A paid claim grants, notifies the observers, logs, and then closes
 * through the same method as a refusal, which runs the caller's close action.
 */
#include "game/popups/PopUpReward.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Accessory.h"
#include "game/core/ClockData.h"
#include "game/core/GloveData.h"
#include "game/core/NumberFormat.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/SkinData.h"
#include "game/core/TattoData.h"
#include "game/level/GameManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ManagerAds.h"

using namespace engine;

namespace {

// A skin makes its gun this much stronger.
constexpr float kSkinBonus = 1.3f;

std::string Comparison(float worn, float offered) {
    return ":+" + NumberFormat::General(worn) + " >> +" + NumberFormat::General(offered);
}

// The worn record of a kind, or nullptr when nothing of it is worn.
template <class Record>
const Record* WornInCatalogue(const std::vector<Record>& list, int wornId) {
    // -1 is the normal mark for nothing worn and passes silently; other ids outside the list are
    // logged and then treated alike. The id itself is the index, so the catalogue order has to
    // match the ids.
    if (wornId == -1) {
        return nullptr;
    }
    if (wornId < 0 || wornId >= static_cast<int>(list.size())) {
        Log::Warning("PopUpReward: worn id " + std::to_string(wornId) +
                     " is not in its catalogue; compared as if nothing were worn");
        return nullptr;
    }
    return &list[wornId];
}

}  // namespace

void PopUpReward::Init(const GloveData& data) {
    InitAccessory(data,
                  WornInCatalogue(GameManager::Instance().listGloveData, Prefs::SAVEGLOVEID()),
                  static_cast<int>(Accessory::GLOVE));
}

void PopUpReward::Init(const TattoData& data) {
    InitAccessory(data,
                  WornInCatalogue(GameManager::Instance().listTattooData, Prefs::SAVETATTOOID()),
                  static_cast<int>(Accessory::TATTOO));
}

void PopUpReward::Init(const ClockData& data) {
    InitAccessory(data,
                  WornInCatalogue(GameManager::Instance().listClockData, Prefs::SAVECLOCKID()),
                  static_cast<int>(Accessory::CLOCK));
}

void PopUpReward::InitAccessory(const AccessoryData& offered, const AccessoryData* worn, int kind) {
    // A default record stands in when nothing is worn and supplies the left side of each
    // comparison. It has to outlive the reference below.
    const AccessoryData none;
    const AccessoryData& now = worn ? *worn : none;
    Text::Write(powerText, Comparison(now.dame, offered.dame));
    Text::Write(fireRateText, Comparison(now.fireRate, offered.fireRate));
    Text::Write(rangeText, Comparison(now.bulletDistance, offered.bulletDistance));
    type = kind;
    id = offered.id;
    if (Image* icon = rewardIcon.Get()) {
        icon->sprite = offered.image;
    }
}

// A skin is not compared with the worn one: the card shows its gun's values times the bonus, so a
// dame of 10 becomes 13. Type and id are set before the guns are checked, so the skin can still be
// granted when there are no guns to show.
void PopUpReward::Init(const SkinData& data) {
    type = static_cast<int>(Accessory::SKIN);
    id = data.id;
    if (Image* icon = rewardIcon.Get()) {
        icon->sprite = data.image;
    }
    const std::vector<GunData>& guns = GameManager::Instance().listGunData;
    if (guns.empty()) {
        Log::Error("PopUpReward: the game manager has no guns; the skin's bonuses are not shown");
        return;
    }
    // A gunId past the end uses the last gun: 9 among 4 guns gives index 3.
    const GunData& gun = guns[std::clamp(data.gunId, 0, static_cast<int>(guns.size()) - 1)];
    Text::Write(powerText, NumberFormat::OneDecimal(gun.dame * kSkinBonus));
    Text::Write(fireRateText, NumberFormat::OneDecimal(gun.fireRate * kSkinBonus));
    Text::Write(rangeText, NumberFormat::OneDecimal(gun.bulletDistance * kSkinBonus));
}

void PopUpReward::Start() {
    BasePanel::Start();
    if (Button* button = claimAdsButton.Get()) {
        button->onClick.AddListener([this] { OnClaimAdsButtonClick(); });
    }
}

void PopUpReward::OnClaimAdsButtonClick() {
    ManagerAds* ads = ManagerAds::ins.Get();
    if (!ads) {
        Log::Warning("PopUpReward: no ads manager; the claim shows no video");
        return;
    }
    ads->ShowRewarded([self = Ref<PopUpReward>(this)](bool paid) {
        PopUpReward* panel = self.Get();
        if (!paid || !panel) {
            return;
        }
        // Granted before the notification, so observers that read the preferences find the new
        // item there.
        panel->Grant();
        Observer::Instance().Notify(ObserverKey::GrantReward);
        AnalyticsEvents::LogReward(panel->GetGameObject().Name());
        panel->OnCloseButtonClick();
    });
}

// A glove, tattoo or clock overwrites the one worn id of its kind, which the next offer is
// compared with; a skin sets a flag under its own id instead.
void PopUpReward::Grant() {
    switch (static_cast<Accessory>(type)) {
        case Accessory::GLOVE:
            Prefs::SAVEGLOVEID(id);
            break;
        case Accessory::TATTOO:
            Prefs::SAVETATTOOID(id);
            break;
        case Accessory::CLOCK:
            Prefs::SAVECLOCKID(id);
            break;
        case Accessory::SKIN:
            Prefs::SET_SKIN_(id, 1);
            break;
        default:
            Log::Error("PopUpReward: unknown reward kind " + std::to_string(type));
            break;
    }
}

void PopUpReward::OnCloseButtonClick() {
    // Taken out first: whoever set it gets exactly one call per showing, even if a late video
    // result arrives after the user declined.
    if (std::function<void()> action = std::exchange(OnCloseAction, nullptr)) {
        // The member is already empty here, so an action that closes the panel again is not run
        // twice.
        action();
    }
    BasePanel::OnCloseButtonClick();
}
