#pragma once

#include <functional>

namespace backend {

// Where the window's input goes. Positions are pixels of the drawable area from its
// bottom-left corner, the engine's screen convention. One pointer at a time: the mouse
// while a button is held, or the first finger down; other fingers are ignored until it lifts.
// Unset handlers are skipped.
struct InputHandlers {
    std::function<void(float x, float y)> pointerDown;
    std::function<void(float x, float y)> pointerMove;
    std::function<void(float x, float y)> pointerUp;
    // Escape, or a phone's back button.
    std::function<void()> back;
    // F12.
    std::function<void()> screenshot;
    // F3.
    std::function<void()> toggleStats;
    // The window was closed.
    std::function<void()> quit;
    // The window was minimised (true) or restored (false).
    std::function<void(bool paused)> applicationPause;
    // New drawable size in pixels.
    std::function<void(int width, int height)> resized;
};

}  // namespace backend
