#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/panels/BasePanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct AccessoryData;
struct ClockData;
struct GloveData;
struct SkinData;
struct TattoData;

// Offers one accessory (a glove, tattoo, clock or gun skin) for a rewarded video, comparing its
// bonuses with what is worn now. Declining or taking it runs the caller's close action once.
class PopUpReward : public BasePanel {
public:
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> fireRateText;
    engine::Ref<engine::Text> rangeText;
    engine::Ref<engine::Button> claimAdsButton;
    // The offered record's id.
    int id = 0;
    // An Accessory value: GLOVE 0, TATTOO 1, CLOCK 2, SKIN 3.
    int type = 0;
    // Run when the panel closes; may be empty.
    std::function<void()> OnCloseAction;

    void Init(const GloveData& data);
    void Init(const SkinData& data);
    void Init(const TattoData& data);
    void Init(const ClockData& data);
    void OnClaimAdsButtonClick();
    void OnCloseButtonClick() override;

protected:
    void Start() override;

private:
    // `worn` is the record of the same kind worn now, or nullptr.
    void InitAccessory(const AccessoryData& offered, const AccessoryData* worn, int kind);
    void Grant();
};
