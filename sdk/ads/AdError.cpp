/*
 * Formats an ad error as one line, code first.
 */
#include "sdk/ads/AdError.h"

namespace sdk {

std::string AdError::ToString() const {
    return "code: " + std::to_string(code) + ", description: " + description;
}

}  // namespace sdk
