#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Notes the delta every update and fixed step sees.
class DeltaJournal : public Behaviour {
public:
    std::vector<float> updates;
    int fixedSteps = 0;

protected:
    void Update() override { updates.push_back(Time::deltaTime); }
    void FixedUpdate() override { ++fixedSteps; }
};

// One second of display frames at each rate runs the same sixty ticks, each update seeing the
// tick as its delta, and the same fifty fixed steps inside them.
TEST(WorldTickTest, EveryDisplayRateRunsTheSameTicks) {
    for (const int rate : {30, 60, 120, 144, 200}) {
        SCOPED_TRACE(rate);
        World world;
        DeltaJournal& journal = GameObject::Create("Journal").AddComponent<DeltaJournal>();
        world.Step(1.0 / 60.0);  // the start step, then count from here
        journal.updates.clear();
        journal.fixedSteps = 0;
        for (int frame = 0; frame < rate; ++frame) {
            world.Step(1.0 / rate);
        }
        EXPECT_EQ(journal.updates.size(), 60u);
        EXPECT_EQ(std::count(journal.updates.begin(), journal.updates.end(), 1.f / 60.f), 60);
        EXPECT_EQ(journal.fixedSteps, 50);
        EXPECT_EQ(Time::frameCount, 61);
        EXPECT_EQ(world.DroppedTicks(), 0);
        EXPECT_LT(world.TickBlend(), 1e-6f);
    }
}

// A stall runs at most six ticks in its frame and drops the rest; the frames after it go on
// at one tick each, without catching up.
TEST(WorldTickTest, AStallRunsSixTicksAndDropsTheRest) {
    World world;
    EXPECT_EQ(world.BeginFrame(1.0), Time::maximumTicksPerFrame);
    EXPECT_EQ(world.DroppedTicks(), 54);
    EXPECT_EQ(world.BeginFrame(1.0 / 60.0), 1);
    EXPECT_EQ(world.BeginFrame(2.5 / 60.0), 2);
    EXPECT_NEAR(world.TickBlend(), 0.5f, 1e-5f);
    EXPECT_EQ(world.BeginFrame(0.0), 0);
    EXPECT_EQ(world.DroppedTicks(), 54);
}

// Input queued while a frame gathered it reaches the game in the frame's first tick.
TEST(WorldTickTest, InputOfAFrameArrivesInItsFirstTick) {
    World world;
    world.Step(1.0 / 60.0);
    world.QueuePointer({PointerInput::Kind::Down, {10.f, 10.f}, 0});
    world.QueuePointer({PointerInput::Kind::Up, {10.f, 10.f}, 0});
    world.QueuePointer({PointerInput::Kind::Down, {12.f, 10.f}, 0});
    ASSERT_EQ(world.BeginFrame(3.0 / 60.0), 3);
    world.Tick();
    // All three, in order: the last press holds.
    EXPECT_TRUE(world.Module<EventSystem>().IsPointerDown());
    world.QueuePointer({PointerInput::Kind::Up, {12.f, 10.f}, 0});
    world.Tick();
    EXPECT_FALSE(world.Module<EventSystem>().IsPointerDown());
}

}  // namespace
}  // namespace engine
