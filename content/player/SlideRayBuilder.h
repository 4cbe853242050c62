#pragma once

#include "engine/core/Ref.h"

class Crusher;
class SlideRay;
class SlideRayObject;

namespace content {

// The conveyor beside the track on the right that carries the fragments of broken circle
// targets, with its scrolling arrows and a crusher at its front end. It keeps pace with the
// runner, so it reaches from just behind the runner to past what the guns can hit; fragments
// that ride past the level's own crushers end in the one at its end instead of dropping off.
class SlideRayBuilder {
public:
    struct Parts {
        engine::Ref<SlideRay> slideRay;
        engine::Ref<SlideRayObject> belt;
        engine::Ref<Crusher> crusher;
    };

    // The lane's centre across the track (docs/levels.md), the belt's width and its reach
    // along the track, relative to the ray, which starts level with the runner.
    static constexpr float kLaneX = 2.1f;
    static constexpr float kWidth = 0.8f;
    static constexpr float kBackZ = -3.f;
    static constexpr float kFrontZ = 15.f;
    // The belt's top, just under where fragments land (0.4).
    static constexpr float kTopY = 0.25f;

    static Parts Build();
};

}  // namespace content
