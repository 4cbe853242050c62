/*
 * The interface through which ad-revenue records reach an attribution service.
 */
#pragma once

namespace sdk {

struct AdRevenue;

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

}  // namespace sdk
