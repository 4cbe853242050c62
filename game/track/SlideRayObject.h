#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SlideRay;

// The slide ray's solid collider: tells the fragments that land on it that they are riding.
class SlideRayObject : public engine::Behaviour {
public:
    engine::Ref<SlideRay> ray;

    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionExit(engine::Collision& collision) override;
};
