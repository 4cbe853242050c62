#include "sdk/core/NumberText.h"

#include <charconv>

namespace sdk {

std::string NumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace sdk
