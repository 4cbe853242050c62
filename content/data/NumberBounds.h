#pragma once

#include <limits>

namespace content {

// The range a number read from a data file must lie in; inclusive unless `aboveMin`.
struct NumberBounds {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;

    static NumberBounds AtLeast(double min) { return {min}; }
    static NumberBounds Above(double min) {
        return {min, std::numeric_limits<double>::infinity(), true};
    }
    static NumberBounds Between(double min, double max) { return {min, max}; }
};

}  // namespace content
