#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Sparks, debris and confetti: small pieces thrown out from the object's position in random
// directions, falling with gravity and shrinking until their lifetime ends. Particles live in
// world space, so moving the system afterwards leaves them where they were thrown.
//
// The pool holds at most `maxParticles`; it is filled once and then reused, so emitting costs
// no allocation. Particles beyond the pool's capacity are not emitted.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    // Starts emitting: one burst now, then `rateOverTime` per second until Stop.
    void Play();
    // Ends emission; particles already out live on.
    void Stop();
    void Emit(int count);
    // Removes every live particle.
    void Clear();
    // Advances every particle by dt seconds and emits the continuous part. The particle module
    // calls it each frame.
    void Simulate(float dt);

    bool IsPlaying() const { return playing; }
    // Playing with something still to emit, or particles still out.
    bool IsAlive() const { return (playing && rateOverTime > 0.f) || aliveCount > 0; }
    int ParticleCount() const { return aliveCount; }
    int Capacity() const { return static_cast<int>(pool.size()); }
    std::span<const Particle> Particles() const {
        return {pool.data(), static_cast<std::size_t>(aliveCount)};
    }

    int burstCount = 20;
    float rateOverTime = 0.f;
    // Seconds.
    float lifetime = 1.f;
    float startSpeed = 5.f;
    // 0: every particle at startSpeed; 1: anywhere between 0 and startSpeed.
    float speedVariation = 0.5f;
    float startSize = 0.2f;
    bool shrinkOverLifetime = true;
    glm::vec4 startColour{1.f};
    bool emissive = false;
    // Share of the world's gravity.
    float gravityModifier = 0.f;
    int maxParticles = 100;
    bool playOnEnable = false;
    // Keeps moving while the game is paused (for menus).
    bool useUnscaledTime = false;
    // Each particle is drawn as this mesh, scaled by its size; a cube when not set.
    std::shared_ptr<const Mesh> mesh;
    // 0 picks a seed from the instance, so systems differ but runs repeat.
    std::uint32_t randomSeed = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsurePool();
    float NextRandom();
    glm::vec3 RandomDirection();

    std::vector<Particle> pool;
    int aliveCount = 0;
    bool playing = false;
    float emissionCarry = 0.f;
    std::uint32_t randomState = 0;
};

}  // namespace engine
