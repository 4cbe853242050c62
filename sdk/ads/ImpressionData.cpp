/*
 * Formats an impression as one labelled line, with "none" for a missing revenue; the serialised
 * allData is left out.
 */
#include "sdk/ads/ImpressionData.h"

#include "sdk/core/NumberText.h"

namespace sdk {

std::string ImpressionData::ToString() const {
    return "auctionId: " + auctionId + ", adUnit: " + adUnit + ", adNetwork: " + adNetwork +
           ", instanceName: " + instanceName + ", placement: " + placement +
           ", revenue: " + (revenue ? NumberText(*revenue) : std::string("none"));
}

}  // namespace sdk
