#pragma once

namespace engine::test {

// Frames of 1/16 s add up exactly, so a tween of 0.25 s ends on its fourth frame and one of
// 0.5 s is half way after four.
inline constexpr double tweenFrame = 1.0 / 16.0;

}  // namespace engine::test
