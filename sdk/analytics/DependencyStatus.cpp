/*
 * Renders a dependency check's result as text, for example "UnavailableMissing: a, b" for two
 * names.
 */
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

std::string DependencyStatus::ToString() const {
    if (AllReady()) {
        return "Available";
    }
    std::string text = "UnavailableMissing: ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        text += (i ? ", " : "") + missing[i];
    }
    return text;
}

}  // namespace sdk
