#pragma once

#include <string>

namespace sdk {

// One ad-revenue record for the attribution SDK.
struct AdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

}  // namespace sdk
