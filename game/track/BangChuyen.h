#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// A conveyor strip across the track: a red one halves the runner's forward speed while it is
// on it, the others double it.
class BangChuyen : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> listArrow;
    // Their local positions bound the arrows' travel.
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    // Arrow speed, local units per second.
    float speed = 10.f;
    bool isRed = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void FixedUpdate() override;
};
