#pragma once

#include <optional>
#include <string>

#include "sdk/ads/AdEnums.h"

namespace sdk {

// How the offline mediation SDK behaves: whether loads fill, how long things take and what
// the simulated viewer does. Read from the settings file; tests, scenario scripts and the
// autoplay bot change it while the game runs.
struct OfflineAdsBehaviour {
    bool bannerFill = true;
    bool interstitialFill = true;
    bool rewardedFill = true;

    // Seconds of unscaled time.
    float initDelay = 0.1f;
    float loadDelay = 0.5f;
    float showDelay = 0.2f;
    float interstitialSeconds = 3.f;
    float rewardedSeconds = 5.f;
    // How long a viewer who closes early watches (kept below the ad's length).
    float closeEarlyAfter = 1.f;

    ViewerBehaviour viewer = ViewerBehaviour::Watch;
    EventGroups eventGroups = EventGroups::Both;

    // Revenue per impression in USD; none makes impressions without a revenue value.
    std::optional<double> bannerRevenue = 0.0004;
    std::optional<double> interstitialRevenue = 0.008;
    std::optional<double> rewardedRevenue = 0.015;

    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

}  // namespace sdk
