#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace content {

class SandboxBurstTimer;

// The 3D half of the sandbox: a lit track of boxes along +Z seen from behind and above, with
// side walls, obstacles, a spinning blade, a gate showing its value on a world-space label, a
// sliding ball, a runner cube with its stream of bullets, and a particle burst over the gate.
class SandboxTrack {
public:
    // What the UI drives.
    struct Parts {
        engine::Ref<engine::Transform> runner;
        engine::Ref<SandboxBurstTimer> burst;
    };

    // Half the track's width, inside the walls.
    static constexpr float halfWidth = 3.f;
    static constexpr float length = 80.f;

    static Parts Build();
    // Crowds for measuring: bullets spread over the track's width, flying and coming round,
    // and boxes standing along it.
    static void AddBullets(int count);
    static void AddBoxes(int count);
};

}  // namespace content
