#pragma once

#include <string>

namespace sdk {

// The shortest text that reads back as the same double ("0.02", not "0.020000").
std::string NumberText(double value);

}  // namespace sdk
