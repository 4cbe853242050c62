#pragma once

namespace engine {

// Size of the drawable area in pixels. The window keeps it current; headless runs keep the
// phone-portrait default so screen-space maths behaves the same with or without a window.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;

    static float Aspect() { return height > 0 ? static_cast<float>(width) / height : 1.f; }
};

}  // namespace engine
