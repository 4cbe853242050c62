#pragma once

namespace backend {

// The part of a drawable surface the game draws in: the portrait game keeps its shape in any
// window, centred, with bars beside it (a wide window) or above and below (a narrow one), as
// phone games do on tablets and desktops. The screen the game sees is this rectangle, so
// drawing and pointer input both go through it.
struct Viewport {
    // Width over height of the game: its canvas's reference resolution, 1080 x 1920.
    static constexpr float kAspect = 1080.f / 1920.f;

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
