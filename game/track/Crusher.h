#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Rollers beside the track that swallow the fragments riding the slide ray.
class Crusher : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> rotation;
    // Degrees.
    float currentRotationX = 0.f;
    // Turns per second.
    float rotationSpeed = 5.f;

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void FixedUpdate() override;
};
