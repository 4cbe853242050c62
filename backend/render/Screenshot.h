#pragma once

#include <string>

namespace backend {

// Saves what the current framebuffer holds (call after drawing, before presenting).
class Screenshot {
public:
    // A PNG, top row first, without alpha. False, with a log line, when it cannot be written.
    static bool Save(const std::string& path, int width, int height);
};

}  // namespace backend
