#pragma once

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine::test {

// Frames of 1/16 s add up exactly, so a tween of 0.25 s ends on its fourth frame and one of
// 0.5 s is half way after four.
inline constexpr double tweenFrame = 1.0 / 16.0;

// A world that ticks once per frame of tweenFrame.
class TweenWorld : public World {
public:
    TweenWorld() { Time::tickDeltaTime = tweenFrame; }
};

}  // namespace engine::test
