#pragma once

#include <string_view>

namespace sdk {

// Application keys of the mediation SDK are 8 lowercase hexadecimal characters.
bool IsWellFormedAppKey(std::string_view key);

}  // namespace sdk
