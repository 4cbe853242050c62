#pragma once

#include "game/weapons/Target.h"

// A target with a solid collider: bullets and the runner bump into it instead of passing
// through a trigger.
class HardTarget : public Target {
public:
    void OnCollisionEnter(engine::Collision& collision) override;
};
