#pragma once

#include <optional>
#include <string>

namespace sdk {

// One paid impression, as the mediation SDK reports it for revenue tracking.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
    // Every field of the impression as the SDK serialised it (JSON text).
    std::string allData;

    std::string ToString() const;
};

}  // namespace sdk
