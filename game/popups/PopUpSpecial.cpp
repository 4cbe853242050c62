/*
 * Draws one of two offers in Start, fills the texts and icons for it, and grants it after a paid
 * video. The offer is kept in specialType, type and upgradeValue, which Grant reads later, so the
 * three must agree with what is shown. An incremental offer falls back to a permanent one when no
 * upgrade has a step left. Contents are only switched on here, so both must start hidden for just
 * one to show.
 */
#include "game/popups/PopUpSpecial.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/NumberFormat.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ManagerAds.h"
#include "game/upgrades/UpgradeItem.h"

using namespace engine;

namespace {

constexpr UpgradeType kUpgrades[] = {UpgradeType::POWER, UpgradeType::CAPACITY,
                                     UpgradeType::FIRERATE, UpgradeType::INCOME};

void Show(const Ref<GameObject>& object) {
    if (GameObject* target = object.Get()) {
        target->SetActive(true);
    }
}

void Show(const Ref<Button>& button) {
    if (Button* target = button.Get()) {
        target->GetGameObject().SetActive(true);
    }
}

const std::string& DisplayName(UpgradeType type) {
    return StringConst::UPGRADEPROPTYPE[static_cast<std::size_t>(type)];
}

std::string Upper(std::string text) {
    // toupper is undefined for most negative values, which a plain char may hold, hence the
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void PopUpSpecial::Start() {
    BasePanel::Start();
    specialType = Random::Range(0, 2) == 0 ? SpecialType::PROPUPGRADE : SpecialType::SPECIALPROP;
    Init();
    if (Button* button = claimAdsButton.Get()) {
        button->onClick.AddListener([this] { OnClaimButtonClick(); });
    }
}

void PopUpSpecial::Init() {
    if (specialType == SpecialType::PROPUPGRADE) {
        InitPropUpgrade();
    } else {
        InitSpecialProp();
    }
}

void PopUpSpecial::GetTypeList(std::vector<UpgradeType>& typeList) {
    const int allowed = Prefs::SAVEUPGRADEPROCESS();
    for (UpgradeType candidate : kUpgrades) {
        // Steps left are the allowed count minus those taken. With 5 allowed and 3 taken, 2 are
        // left and the upgrade qualifies for a double step; with 4 taken it qualifies only when
        // upgradeValue is 1.
        if (allowed - UpgradeItem::StoredProcess(candidate) >= upgradeValue) {
            typeList.push_back(candidate);
        }
    }
}

void PopUpSpecial::InitPropUpgrade() {
    std::vector<UpgradeType> typeList;
    // Set before GetTypeList, which reads it. Two steps are tried first, and one step only if no
    // upgrade has room for two. The list is still empty at the second call, so no entry is
    // doubled.
    upgradeValue = 2;
    GetTypeList(typeList);
    if (typeList.empty()) {
        upgradeValue = 1;
        GetTypeList(typeList);
    }
    if (typeList.empty()) {
        // Every upgrade of this gun is bought out: the permanent kind still has something.
        specialType = SpecialType::SPECIALPROP;
        // specialType had to change first, because Grant uses it to choose between the two kinds.
        // Nothing has been shown yet, so only the permanent content is switched on.
        InitSpecialProp();
        return;
    }
    InitPropUpgrade(typeList[Random::Range(0, static_cast<int>(typeList.size()))]);
}

void PopUpSpecial::InitPropUpgrade(UpgradeType upgradeType) {
    type = upgradeType;
    const std::string& name = DisplayName(type);
    Text::Write(propNameText, name);
    Text::Write(propNameTextNext, name);
    const std::size_t index = static_cast<std::size_t>(type);
    const std::shared_ptr<Sprite> icon = index < listSprite.size() ? listSprite[index] : nullptr;
    for (const Ref<Image>& image : {propImage, propImageNext}) {
        if (Image* widget = image.Get()) {
            widget->sprite = icon;
        }
    }
    const int taken = UpgradeItem::StoredProcess(type);
    Text::Write(propIndex, NumberFormat::Format("{0}", taken));
    // With 3 steps taken and an upgradeValue of 2, the two texts read 3 and 5.
    Text::Write(propIndexNext, NumberFormat::Format("{0}", taken + upgradeValue));
    Text::Write(headingText, "INCREMENTAL UPGRADE");
    Show(permanentlyObject);
    Text::Write(title, NumberFormat::Format("INCREASE X{0}\n", upgradeValue) + name);
    Show(claimAdsButton);
    Show(upgradeContent);
}

void PopUpSpecial::InitSpecialProp() {
    type = kUpgrades[Random::Range(0, 4)];
    // A direct draw arrives with the default of 2, and Grant adds this amount to the stat, so it
    // is reset to 1.
    upgradeValue = 1;
    Show(permanentlyObject);
    const std::size_t index = static_cast<std::size_t>(type);
    if (Image* image = specialPropImage.Get()) {
        image->sprite = index < listSprite.size() ? listSprite[index] : nullptr;
    }
    const std::string name = Upper(DisplayName(type));
    Text::Write(headingText, name + " UPGRADE!");
    Text::Write(title, "PERMANENTLY\n" + NumberFormat::Format("+{0} ", upgradeValue) + name);
    Show(claimAdsButton);
    Show(specialPropContent);
}

void PopUpSpecial::OnClaimButtonClick() {
    ClaimReward();
}

void PopUpSpecial::ClaimReward() {
    ManagerAds* ads = ManagerAds::ins.Get();
    if (!ads) {
        Log::Warning("PopUpSpecial: no ads manager; the claim shows no video");
        return;
    }
    // The Ref lets the callback notice a panel destroyed while the video ran.
    ads->ShowRewarded([self = Ref<PopUpSpecial>(this)](bool paid) {
        PopUpSpecial* panel = self.Get();
        if (!paid || !panel) {
            return;
        }
        panel->Grant();
        AnalyticsEvents::LogReward(panel->GetGameObject().Name());
        panel->OnCloseButtonClick();
    });
}

void PopUpSpecial::Grant() {
    if (specialType == SpecialType::PROPUPGRADE) {
        const std::size_t index = static_cast<std::size_t>(type);
        UpgradeItem* item = index < upgradeItems.size() ? upgradeItems[index].Get() : nullptr;
        if (!item) {
            Log::Error("PopUpSpecial: no upgrade item for " + DisplayName(type) +
                       "; the offer grants nothing");
            return;
        }
        // The item applies the steps itself. Returning after it skips the UpgradeGun notice, which
        // this method sends only for the permanent kind.
        item->Upgrade(upgradeValue);
        return;
    }
    const float amount = static_cast<float>(upgradeValue);
    // Each case reads the stored stat and writes it back raised by amount, so repeated claims add
    // up: 3 becomes 4, then 5.
    switch (type) {
        case UpgradeType::POWER:
            Prefs::SAVEPOWER(Prefs::SAVEPOWER() + amount);
            break;
        case UpgradeType::CAPACITY:
            Prefs::SAVECAPACITY(Prefs::SAVECAPACITY() + amount);
            break;
        case UpgradeType::FIRERATE:
            Prefs::SAVEFIRERATE(Prefs::SAVEFIRERATE() + amount);
            break;
        case UpgradeType::INCOME:
            Prefs::SAVEINCOME(Prefs::SAVEINCOME() + amount);
            break;
    }
    // Sent after the write, so observers that read the stat get the new value.
    Observer::Instance().Notify(ObserverKey::UpgradeGun);
}
