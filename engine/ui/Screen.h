#pragma once

#include "engine/ui/Rect.h"

namespace engine {

// The size in pixels of the surface the game draws on. The front end sets it from its window;
// headless runs and tests keep the default portrait phone size or set their own.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // A size below one pixel on either axis is refused with a warning. Screen-space canvases
    // of the current world are laid out again at once.
    static void SetSize(int newWidth, int newHeight);

    // What a phone's notch, rounded corners and home bar leave free, in pixels from the
    // screen's lower-left corner: the whole screen unless the front end says otherwise.
    static Rect SafeArea();
    // Pixels kept clear at each edge; they hold across size changes until set again. Negative
    // insets count as none, and insets that would meet leave the middle line of the screen.
    // Canvases are laid out again at once, as for a size change.
    static void SetSafeInsets(float left, float bottom, float right, float top);

private:
    static void RelayoutCanvases();

    static inline int width = 540;
    static inline int height = 960;
    static inline float insetLeft = 0.f;
    static inline float insetBottom = 0.f;
    static inline float insetRight = 0.f;
    static inline float insetTop = 0.f;
};

}  // namespace engine
