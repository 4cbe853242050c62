#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldModule.h"

namespace engine {

class ParticleSystem;

// Moves the particles of every active particle system once per frame, after the tweens, and
// lists the systems for the renderer.
class ParticleModule : public WorldModule {
public:
    static constexpr FramePhase kPhase = FramePhase::Particles;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void FrameTick() override;

    const std::vector<Ref<ParticleSystem>>& Systems() const { return systems; }

private:
    std::vector<Ref<ParticleSystem>> systems;
};

}  // namespace engine
