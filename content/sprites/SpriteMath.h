#pragma once

#include <cmath>

// Tiny float helpers for the per-pixel loops of the sprite painter. They are forced inline so
// that debug builds, which draw every sprite at start-up too, do not pay a call per pixel.
namespace content::spritemath {

[[gnu::always_inline]] inline float MinOf(float a, float b) {
    return a < b ? a : b;
}
[[gnu::always_inline]] inline float MaxOf(float a, float b) {
    return a > b ? a : b;
}
[[gnu::always_inline]] inline float Clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}
[[gnu::always_inline]] inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace content::spritemath
