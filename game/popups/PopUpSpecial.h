#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SpecialType.h"
#include "game/core/UpgradeType.h"
#include "game/panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class UpgradeItem;

// The offer after a lost level: one upgrade for a rewarded video, either two steps of a
// home-screen upgrade at once or a permanent +1 on one of the stored stats. The offer is drawn
// once per load of the game scene.
class PopUpSpecial : public BasePanel {
public:
    engine::Ref<engine::Text> propNameText;
    engine::Ref<engine::Text> propNameTextNext;
    engine::Ref<engine::Image> propImage;
    engine::Ref<engine::Image> propImageNext;
    // Steps taken so far, and after the offer.
    engine::Ref<engine::Text> propIndex;
    engine::Ref<engine::Text> propIndexNext;
    // The main screen's four upgrade items, indexed by UpgradeType.
    std::vector<engine::Ref<UpgradeItem>> upgradeItems;
    // One icon per UpgradeType.
    std::vector<std::shared_ptr<engine::Sprite>> listSprite;
    engine::Ref<engine::GameObject> upgradeContent;
    engine::Ref<engine::Image> specialPropImage;
    engine::Ref<engine::GameObject> specialPropContent;
    UpgradeType type = UpgradeType::POWER;
    // Steps of the incremental kind, or the amount of the permanent kind (always 1).
    int upgradeValue = 2;
    SpecialType specialType = SpecialType::PROPUPGRADE;
    // Shown by both kinds.
    engine::Ref<engine::GameObject> permanentlyObject;
    engine::Ref<engine::Text> headingText;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> claimAdsButton;

    void Init();
    void InitPropUpgrade();
    // Appends every upgrade with at least upgradeValue steps left, in UpgradeType order.
    void GetTypeList(std::vector<UpgradeType>& typeList);
    void InitPropUpgrade(UpgradeType upgradeType);
    void InitSpecialProp();
    void OnClaimButtonClick();
    void ClaimReward();

protected:
    void Start() override;

private:
    void Grant();
};
