#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace content {

// A shot flying down the track (+Z) at a steady speed. Past endZ it comes round to startZ
// again, taking the muzzle's x when it has one, so a few bullets make an endless stream
// without anything being made or destroyed.
class SandboxBullet : public engine::Behaviour {
public:
    float speed = 20.f;
    float startZ = 0.f;
    float endZ = 40.f;
    engine::Ref<engine::Transform> muzzle;

protected:
    void Update() override;
};

}  // namespace content
