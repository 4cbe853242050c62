#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A spinning blade sliding across the track between two ends. It knocks the runner back and
// is gone after three touches.
class Saw : public engine::Behaviour {
public:
    // Degrees.
    float currentZRotation = 0.f;
    // Turns per second.
    float rotationSpeed = 10.f;
    // The direction of the last leg, -1 or +1; drawn at the start step.
    int dir = 0;
    // Seconds for a whole leg from one end to the other.
    float movingTime = 1.f;
    int collideTimeRemain = 3;
    bool canCollide = true;
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;

    void Move();
    engine::Routine WaitForNextCollide();
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
};
