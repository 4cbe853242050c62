/*
 * Formats a double in a local buffer, where result.ptr marks the text's end.
 */
#include "sdk/core/NumberText.h"

#include "engine/compat/CharConv.h"

namespace sdk {

std::string NumberText(double value) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace sdk
