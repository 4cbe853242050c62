#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Accessory.h"
#include "game/panels/BasePanel.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The end-of-level panel: a pointer sweeps over the multiplier segments, the claim button pays
// the run's money times the segment under the pointer after a rewarded video, the close button
// pays it plain. It also advances the accessory-reward progress, and reloads the game scene
// once the money is in.
class PopUpLevelComplete : public BasePanel {
public:
    engine::Ref<engine::Button> claimButton;
    // Shows the plain reward, then the multiplied one.
    engine::Ref<engine::Text> claimButtonText;
    // The pointer, moved by its anchored x.
    engine::Ref<engine::RectTransform> runObject;
    // The bar; its width bounds the sweep.
    engine::Ref<engine::RectTransform> runObjectParent;
    // Decorative rays that keep turning.
    engine::Ref<engine::RectTransform> lightObject;
    // Five labels, left to right.
    std::vector<engine::Ref<engine::Text>> textMultiples;
    // Six ascending boundaries (anchored x) around the five segments.
    std::vector<float> seperatePosition;
    // Five multipliers, left to right.
    std::vector<int> multiples;
    // The money counter the coins fly to.
    engine::Ref<engine::RectTransform> moneyRect;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> ticketText;
    engine::Ref<engine::Image> rewardIcon;
    // Drawn over the icon; its fill is the part of the progress still to earn.
    engine::Ref<engine::Image> rewardIconMask;
    engine::Ref<engine::Text> percentText;

    // -1: the next sweep goes right, to endX.
    float currentMoveDir = -1.f;
    float startX = 4.f;
    // 0 until the panel has started.
    float endX = 0.f;
    float currentxAnchor = 0.f;
    float currentLightRotationZ = 0.f;
    // Turns per second.
    float lightRotationSpeed = 0.5f;
    engine::Ref<engine::Text> currentRedText;
    float reward = 0.f;
    // The reward times the multiplier of the last segment the pointer was in.
    float multipleReward = 0.f;
    Accessory currentRewardType = Accessory::GLOVE;
    int rewardID = 0;
    // The progress animation; the buttons stay locked as long.
    float tweenTime = 1.5f;

    void InitReward();
    void InitText();
    void SetMoneyText(const std::string& value);
    void SetTicketText(const std::string& value);
    void SetInteractButton(bool interactable);
    void ActiveButton();
    void DeactiveButton();
    void MoveRunObject();
    void StopMove();
    void ChangeColor(int id);
    void OnClaimButtonClick();
    void OnCloseButtonClick() override;
    void AddMoney(float add);
    engine::Routine IELoadNextScene();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // Coins fly from the button to the money counter, then `amount` is paid.
    void PayWithCoins(const engine::Button* from, float amount);
};
