/*
 * Formats a placement and the reward it grants as one labelled line.
 */
#include "sdk/ads/AdPlacement.h"

namespace sdk {

std::string AdPlacement::ToString() const {
    return "placement name: " + placementName + ", reward name: " + rewardName +
           ", reward amount: " + std::to_string(rewardAmount);
}

}  // namespace sdk
