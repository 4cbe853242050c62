/*
 * Loads the sandbox scene into a World and plays it with pointer events alone, then reads the
 * results back from its components and transforms. The fixture constructor registers the scene,
 * loads it and steps one frame, so each test body starts from a freshly built scene. Expected
 * positions and counts come from the components' own fields, so changing a limit or a burst size
 * needs no change here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/sandbox/SandboxBullet.h"
#include "content/sandbox/SandboxBurstTimer.h"
#include "content/sandbox/SandboxDragMover.h"
#include "content/sandbox/SandboxScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace content {
namespace {

using namespace engine;

// The sandbox as the app runs it, on the default 540 x 960 screen, driven by pointer input.
class SandboxSceneTest : public ::testing::Test {
protected:
    SandboxSceneTest() {
        // LoadScene finds the scene by name, so it has to be registered first.
        SandboxScene::Register();
        world.Scenes().LoadScene(SandboxScene::kName);
        world.Step(kFrame);
    }

    // Returns a reference, so there is no null for callers to test: a missing name records a
    // failure and then throws, which ends the test. Dead objects are passed over even if their
    // name matches.
    static GameObject& Named(const std::string& name) {
        for (const auto& object : World::Current().Objects()) {
            if (object->IsAlive() && object->Name() == name) {
                return *object;
            }
        }
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error(name);
    }

    static float RunnerX() { return Named("Runner").GetTransform().LocalPosition().x; }

    // A press that slides sideways through `moves` (screen pixels) and lets go.
    void Drag(glm::vec2 from, const std::vector<float>& moves) {
        // The moves are deltas that add up: {30, 24} visits +30 and then +54 pixels. No frame is
        // stepped in between, so the callers' checks rely on the events taking effect at once.
        EventSystem& events = EventSystem::Current();
        events.PointerDown(from);
        for (const float dx : moves) {
            from.x += dx;
            events.PointerMove(from);
        }
        events.PointerUp(from);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    World world;
};

TEST_F(SandboxSceneTest, SidewaysDragsSteerTheRunnerAndTheWallsStopIt) {
    const auto& mover = *Object::FindFirstObjectOfType<SandboxDragMover>();
    const float unitsPerPixel = mover.screenWidthInUnits / static_cast<float>(Screen::Width());
    const glm::vec2 middle{Screen::Width() * 0.5f, Screen::Height() * 0.5f};

    Drag(middle, {30.f, 24.f});
    EXPECT_NEAR(RunnerX(), 54.f * unitsPerPixel, 1e-4f);
    // Starting again from the middle must not pull the runner back there. A drag adds to the
    // present position, so 54 pixels right and then 120 left end at -66 pixels' worth of units.
    Drag(middle, {-20.f, -100.f});
    EXPECT_NEAR(RunnerX(), (54.f - 120.f) * unitsPerPixel, 1e-4f);
    Drag(middle, {2000.f});
    EXPECT_FLOAT_EQ(RunnerX(), mover.limit);
    Drag(middle, {-4000.f});
    EXPECT_FLOAT_EQ(RunnerX(), -mover.limit);
    // One per Drag call, however many moves it held.
    EXPECT_EQ(mover.dragsBegun, 4);
}

TEST_F(SandboxSceneTest, TheButtonClicksAndBurstsWithoutSteering) {
    const auto& burst = *Object::FindFirstObjectOfType<SandboxBurstTimer>();
    const glm::vec2 button = RectTransform::Of(Named("BurstButton"))->ScreenRect().Center();
    // Other voices may be playing already, so the click is measured as a rise of one over this
    // count.
    const int voicesBefore = world.Module<AudioSystem>().VoiceCount();

    EventSystem::Current().PointerDown(button);
    EventSystem::Current().PointerUp(button);

    EXPECT_EQ(burst.bursts, 1);
    EXPECT_EQ(burst.particles->ParticleCount(), burst.particles->burstCount);
    EXPECT_EQ(world.Module<AudioSystem>().VoiceCount(), voicesBefore + 1);
    EXPECT_FLOAT_EQ(RunnerX(), 0.f);
    EXPECT_NE(SandboxScene::Summary().find("particle bursts 1,"), std::string::npos)
        << SandboxScene::Summary();
}

TEST_F(SandboxSceneTest, BulletsComeRoundFromWhereTheRunnerIs) {
    Drag({100.f, 500.f}, {60.f});
    const float runnerX = RunnerX();
    // With the runner still at 0 the x check below could not tell a bullet that follows it from
    // one that stays in the centre.
    ASSERT_NE(runnerX, 0.f);
    // Long enough for every bullet to pass the end of its run at least once.
    world.RunFor(3.0, kFrame);

    int bullets = 0;
    for (const auto& object : world.Objects()) {
        if (auto* bullet = object->IsAlive() ? object->GetComponent<SandboxBullet>() : nullptr) {
            const glm::vec3 at = bullet->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(at.x, runnerX);
            EXPECT_GE(at.z, bullet->startZ);
            EXPECT_LE(at.z, bullet->endZ);
            ++bullets;
        }
    }
    // Without a single bullet the loop above would pass with nothing checked.
    EXPECT_GT(bullets, 0);
}

}  // namespace
}  // namespace content
