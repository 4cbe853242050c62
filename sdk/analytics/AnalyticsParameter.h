/*
 * Pairs an event parameter's name with its text or numeric value.
 */
#pragma once

#include <string>
#include <variant>

namespace sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

}  // namespace sdk
