#pragma once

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

private:
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace engine
