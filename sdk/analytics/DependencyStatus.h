#pragma once

#include <string>
#include <vector>

namespace sdk {

// The outcome of the analytics SDK's dependency check-and-fix.
struct DependencyStatus {
    std::vector<std::string> missing;

    bool AllReady() const { return missing.empty(); }
    // "Available", or "UnavailableMissing: " and the missing dependencies.
    std::string ToString() const;
};

}  // namespace sdk
