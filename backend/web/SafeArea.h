#pragma once

#include "backend/render/Viewport.h"

namespace backend {

// The page's safe area (CSS env(safe-area-inset-*), which a phone sets round its notch,
// corners and home bar when the page asks for viewport-fit=cover) handed to engine::Screen:
// the insets that reach into the game's viewport, in its device pixels.
class SafeArea {
public:
    // After the canvas took its size: `view` is where the game draws in the canvas's
    // `pixelWidth` x `pixelHeight` drawing buffer; bars beside it already keep it clear.
    static void Follow(const Viewport& view, int pixelWidth, int pixelHeight);
};

}  // namespace backend
