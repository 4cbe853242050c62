#pragma once

#include <string>

namespace sdk {

// The reward a rewarded video grants, as configured for its placement.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;

    std::string ToString() const;
};

}  // namespace sdk
