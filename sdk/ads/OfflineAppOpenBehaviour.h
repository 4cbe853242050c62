#pragma once

#include "sdk/ads/AdEnums.h"

namespace sdk {

struct OfflineAppOpenBehaviour {
    bool fill = true;
    float loadDelay = 0.5f;
    float seconds = 3.f;
    // ShowFailure keeps the ad off screen; RewardAfterClose watches like Watch.
    ViewerBehaviour viewer = ViewerBehaviour::Watch;
};

}  // namespace sdk
