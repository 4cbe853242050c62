#pragma once

#include <optional>
#include <string>

namespace sdk {

// What the mediation SDK tells about the ad behind a per-format event. The game only prints it.
struct AdInfo {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::optional<double> revenue;

    std::string ToString() const;
};

}  // namespace sdk
