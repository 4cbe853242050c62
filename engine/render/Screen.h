#pragma once

namespace engine {

// Size in pixels of the surface the game draws on. The window keeps it current; headless runs
// and tests keep the portrait phone default or set their own. (Same interface as the UI's
// screen, which takes over once it is in: it also lays the canvases out again on a change.)
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // Sizes below one pixel are ignored.
    static void SetSize(int newWidth, int newHeight) {
        if (newWidth >= 1 && newHeight >= 1) {
            width = newWidth;
            height = newHeight;
        }
    }

private:
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace engine
