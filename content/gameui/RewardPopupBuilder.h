#pragma once

namespace engine {
class Transform;
}

class PopUpReward;

namespace content {

// The accessory offer: the item's icon in a burst of light, its three bonuses against what is
// worn now, a video claim, and "No, thanks" under the card to decline.
class RewardPopupBuilder {
public:
    static PopUpReward& Build(engine::Transform& popups);
};

}  // namespace content
