#pragma once

namespace backend {

// The part of a drawable surface the game draws in. A portrait phone from 9:16 to 9:21.6 is
// filled whole: the game's view grows taller with it. Anything wider keeps the 9:16 column,
// centred with bars beside it, as phone games do on tablets and desktops; anything narrower
// keeps the tallest shape with bars above and below. The screen the game sees is this
// rectangle, so drawing and pointer input both go through it.
struct Viewport {
    // Width over height of the widest shape: the canvas's reference resolution, 1080 x 1920.
    static constexpr float kAspect = 1080.f / 1920.f;
    // The tallest phone shape filled, 9:21.6.
    static constexpr float kTallestAspect = 9.f / 21.6f;

    // Pixels from the surface's lower-left corner.
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    static Viewport Fit(int surfaceWidth, int surfaceHeight);
    // The same point measured from the viewport's lower-left corner.
    float ToViewX(float surfaceX) const { return surfaceX - static_cast<float>(x); }
    float ToViewY(float surfaceY) const { return surfaceY - static_cast<float>(y); }
};

}  // namespace backend
