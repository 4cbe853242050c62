/*
 * Runs a pool of particles in which the first aliveCount slots are live and the rest are free.
 * Emit fills slots from the end of the live range, and Simulate ages, moves and retires particles
 * before adding newly due ones. Enabling registers the system with the particle module; disabling
 * unregisters it and clears its particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleModule.h"

namespace engine {

namespace {
constexpr glm::vec3 kGravity{0.f, -9.81f, 0.f};
}

void ParticleSystem::Play() {
    playing = true;
    emissionCarry = 0.f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing = false;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    const glm::vec3 origin = GetTransform().Position();
    // A full pool leaves no room and a negative count runs no iterations, so neither emits
    // anything.
    const int room = static_cast<int>(pool.size()) - aliveCount;
    for (int i = 0; i < std::min(count, room); ++i) {
        // With startSpeed 5 and variation 0.5 the speed lies between 2.5 and 5.
        const float speed =
            startSpeed * (1.f - std::clamp(speedVariation, 0.f, 1.f) * NextRandom());
        pool[static_cast<std::size_t>(aliveCount++)] = {origin, RandomDirection() * speed, 0.f,
                                                        lifetime, startSize};
    }
}

void ParticleSystem::Clear() {
    aliveCount = 0;
}

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 gravity = kGravity * gravityModifier;
    // The index advances only for survivors: after a removal the same slot holds another particle
    // that still needs its update.
    for (int i = 0; i < aliveCount;) {
        Particle& particle = pool[static_cast<std::size_t>(i)];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // The last live particle takes the slot, keeping the live ones packed at the front.
            particle = pool[static_cast<std::size_t>(--aliveCount)];
            continue;
        }
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
        const float remaining = 1.f - particle.age / particle.lifetime;
        particle.size = shrinkOverLifetime ? startSize * remaining : startSize;
        ++i;
    }
    // Emission comes after the movement loop, so new particles are not aged by the frame that made
    // them.
    if (playing && rateOverTime > 0.f) {
        emissionCarry += rateOverTime * dt;
        // Only whole particles are emitted and the fraction carries over: at rate 100 and dt
        // 0.016, 1.6 emits 1 and keeps 0.6, then 2.2 emits 2 and keeps 0.2.
        const int due = static_cast<int>(emissionCarry);
        emissionCarry -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::OnEnable() {
    World::Current().Module<ParticleModule>().Add(*this);
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    World::Current().Module<ParticleModule>().Remove(*this);
    Stop();
    Clear();
}

void ParticleSystem::EnsurePool() {
    const auto capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    // A changed maxParticles takes effect here, on the next Emit. Shrinking drops live particles
    // beyond the new capacity.
    if (pool.size() != capacity) {
        pool.resize(capacity);
        aliveCount = std::min(aliveCount, static_cast<int>(capacity));
    }
    if (randomState == 0) {
        randomState = randomSeed != 0 ? randomSeed
                                      : 0x9E3779B9u ^ static_cast<std::uint32_t>(GetInstanceID());
        // Xorshift never leaves state 0, and the xor with the instance id could produce it.
        if (randomState == 0) {
            randomState = 1;
        }
    }
}

// xorshift32: cheap, and the game's own random sequence stays untouched by effects.
float ParticleSystem::NextRandom() {
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere; two uniform
// angles would crowd them at the poles.
glm::vec3 ParticleSystem::RandomDirection() {
    const float z = NextRandom() * 2.f - 1.f;
    const float angle = NextRandom() * glm::radians(360.f);
    const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace engine
