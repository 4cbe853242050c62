/*
 * Holds a failure's numeric code and its description for error events.
 */
#pragma once

#include <string>

namespace sdk {

struct AdError {
    int code = 0;
    std::string description;

    std::string ToString() const;
};

}  // namespace sdk
