/*
 * Exercises a particle system through bursts, continuous emission, expiry, gravity, pausing and
 * deactivation. Each test builds its systems with MakeSystem, adjusts their public fields, starts
 * them with Play or by activation, and then advances the world to let particles age. The durations
 * are chosen to fall clearly before or after a lifetime, so the counts do not hang on the exact
 * frame of expiry.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& MakeSystem(int burst, int capacity, float lifetime = 1.f) {
        GameObject& object = GameObject::Create("Sparks");
        object.GetTransform().SetPosition(origin);
        auto& system = object.AddComponent<ParticleSystem>();
        system.burstCount = burst;
        system.maxParticles = capacity;
        system.lifetime = lifetime;
        return system;
    }

    World world;
    const glm::vec3 origin{3, 1, -2};
};

TEST_F(ParticleSystemTest, PlayThrowsOneBurstFromTheTransformAtStartSpeed) {
    ParticleSystem& system = MakeSystem(12, 50);
    system.startSpeed = 4.f;
    system.speedVariation = 0.25f;
    system.Play();
    ASSERT_EQ(system.ParticleCount(), 12);
    for (const auto& particle : system.Particles()) {
        EXPECT_EQ(particle.position, origin);
        // The variation only slows particles down: 4 * (1 - 0.25) = 3 is the lower bound and
        // startSpeed itself the upper one.
        EXPECT_GE(glm::length(particle.velocity), 3.f - 1e-4f);
        EXPECT_LE(glm::length(particle.velocity), 4.f + 1e-4f);
    }
    world.Step(1 / 60.);
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_NE(system.Particles()[0].position, origin);
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
    ParticleSystem& system = MakeSystem(10, 50, 0.5f);
    system.Play();
    world.RunFor(0.45);
    EXPECT_EQ(system.ParticleCount(), 10);
    EXPECT_TRUE(system.IsAlive());
    // The total is now 0.55 s, past the 0.5 s lifetime; the earlier check at 0.45 s was still
    // inside it.
    world.RunFor(0.1);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

// The pool is the only storage: a burst larger than it is cut, and bursts after expiry reuse
// the same memory rather than growing.
TEST_F(ParticleSystemTest, PoolNeverGrowsBeyondCapacity) {
    ParticleSystem& system = MakeSystem(30, 20, 0.2f);
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 20);
    // With the pool full, Emit adds nothing.
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 20);
    const auto* storage = system.Particles().data();
    for (int round = 0; round < 5; ++round) {
        // Longer than the 0.2 s lifetime, so every round starts from an empty pool. A reallocation
        // in any round would show as a changed data pointer at the end.
        world.RunFor(0.25);
        EXPECT_EQ(system.ParticleCount(), 0);
        system.Play();
        EXPECT_EQ(system.ParticleCount(), 20);
    }
    EXPECT_EQ(system.Capacity(), 20);
    EXPECT_EQ(system.Particles().data(), storage);
}

TEST_F(ParticleSystemTest, ExpiryKeepsTheSurvivorsPacked) {
    ParticleSystem& system = MakeSystem(4, 10, 0.3f);
    system.Play();
    world.RunFor(0.2);
    system.Emit(3);
    // The first four are now 0.35 s old and past their 0.3 s, while the three emitted later are
    // 0.15 s old. The age check proves that those three are what is left at the front.
    world.RunFor(0.15);
    ASSERT_EQ(system.ParticleCount(), 3);
    for (const auto& particle : system.Particles()) {
        EXPECT_LT(particle.age, 0.2f);
    }
}

TEST_F(ParticleSystemTest, GravityPullsAndSizeShrinks) {
    ParticleSystem& system = MakeSystem(1, 1, 2.f);
    system.startSpeed = 0.f;
    system.gravityModifier = 2.f;
    system.startSize = 0.4f;
    system.Play();
    world.RunFor(1.0);
    ASSERT_EQ(system.ParticleCount(), 1);
    const auto& particle = system.Particles()[0];
    // Gravity doubled for one second gives 2 * 9.81 = 19.62 of speed and a fall of half that,
    // 9.81. The position gets a wider tolerance because the motion is summed in steps. The size is
    // halfway through a 2 s life, so 0.4 has shrunk to 0.2.
    EXPECT_NEAR(particle.velocity.y, -2.f * 9.81f, 0.05f);
    EXPECT_NEAR(particle.position.y, origin.y - 9.81f, 0.3f);
    EXPECT_NEAR(particle.size, 0.2f, 0.01f);
}

TEST_F(ParticleSystemTest, ContinuousEmissionRunsUntilStop) {
    ParticleSystem& system = MakeSystem(0, 100, 10.f);
    system.rateOverTime = 20.f;
    system.Play();
    world.RunFor(1.0);
    // 20 a second for one second, give or take one at the frame boundary; the 10 s lifetime keeps
    // expiry out of the count, also after Stop.
    EXPECT_NEAR(system.ParticleCount(), 20, 1);
    system.Stop();
    world.RunFor(0.5);
    EXPECT_NEAR(system.ParticleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticlesUnlessUnscaled) {
    ParticleSystem& scaled = MakeSystem(5, 5, 0.5f);
    ParticleSystem& unscaled = MakeSystem(5, 5, 0.5f);
    unscaled.useUnscaledTime = true;
    scaled.Play();
    unscaled.Play();
    Time::timeScale = 0.f;
    world.RunFor(1.0);
    // The time scale is not part of the fixture, so it is put back before the checks.
    Time::timeScale = 1.f;
    EXPECT_EQ(scaled.ParticleCount(), 5);
    EXPECT_EQ(unscaled.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndStopsSimulating) {
    ParticleSystem& system = MakeSystem(8, 8, 5.f);
    // The component is already enabled when this is set, so the object has to go off and on again
    // for it to take effect.
    system.playOnEnable = true;
    system.GetGameObject().SetActive(false);
    system.GetGameObject().SetActive(true);
    ASSERT_EQ(system.ParticleCount(), 8);
    system.GetGameObject().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.Emit(2);
    world.RunFor(0.1);
    // Emit still adds particles on an inactive object, but 0.1 s of running leaves their age at
    // exactly 0.
    EXPECT_EQ(system.Particles()[0].age, 0.f);
}

}  // namespace
}  // namespace engine
