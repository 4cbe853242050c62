#pragma once

#include "engine/core/Ref.h"

class Crusher;
class SlideRay;
class SlideRayObject;

namespace content {

// The conveyor beside the track that carries the fragments of broken circle targets, from its
// template, standing on the slide lane level with the runner's start, and a crusher at its
// front end: the ray keeps pace with the runner, so fragments that ride past the level's own
// crushers end there instead of dropping off the belt.
class SlideRayBuilder {
public:
    struct Parts {
        engine::Ref<SlideRay> slideRay;
        engine::Ref<SlideRayObject> belt;
        engine::Ref<Crusher> crusher;
    };

    // Empty parts, and an error line, when the slide ray's template is not registered.
    static Parts Build();
};

}  // namespace content
