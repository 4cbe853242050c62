/*
 * Formats ad info as one labelled line; a missing revenue prints as "none", while zero prints as a
 * number.
 */
#include "sdk/ads/AdInfo.h"

#include "sdk/core/NumberText.h"

namespace sdk {

std::string AdInfo::ToString() const {
    return "auctionId: " + auctionId + ", adUnit: " + adUnit + ", adNetwork: " + adNetwork +
           ", instanceName: " + instanceName +
           ", revenue: " + (revenue ? NumberText(*revenue) : std::string("none"));
}

}  // namespace sdk
