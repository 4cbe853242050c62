/*
 * Checks how coroutine routines started on a behaviour wait, nest, stop and fail. Clockwork offers
 * small routines that append a label to marks once a wait is over, so the tests read progress and
 * order from that vector. The world drives them: the tests start routines, change the time scale
 * or the owner's state, advance the world and compare the labels.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Writes the game time at which each step of a routine ran.
class Clockwork : public Behaviour {
public:
    // Holds labels in the order the steps were reached, not times.
    std::vector<std::string> marks;

    Routine Scaled(float seconds) {
        co_await WaitForSeconds{seconds};
        marks.push_back("scaled");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back("realtime");
    }
    Routine Frames() {
        marks.push_back("first");
        co_await NextFrame{};
        marks.push_back("second");
    }
    // The pointer is captured and read again on later checks, so the flag must outlive the
    // routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        marks.push_back("until");
    }
    Routine Outer() {
        // Awaiting another routine holds this one until the inner one has finished, so "scaled" is
        // marked before "outer".
        co_await Scaled(0.1f);
        marks.push_back("outer");
    }
    Routine Throws() {
        // Waiting first makes the exception rise while the world is stepping, not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the world comes before the object, and the object
    // before the component added to it.
    World world;
    GameObject& object = GameObject::Create("Clock");
    Clockwork& clock = object.AddComponent<Clockwork>();
};

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealtimeWaitGoesOn) {
    clock.StartRoutine(clock.Scaled(0.5f));
    clock.StartRoutine(clock.Realtime(0.5f));
    Time::timeScale = 0.f;
    world.RunFor(1.0);
    EXPECT_EQ(clock.marks, std::vector<std::string>{"realtime"});
    Time::timeScale = 1.f;
    // The paused second counted for nothing, so the scaled wait stands at 0.45 of 0.5 s here and
    // passes it with the next 0.1 s.
    world.RunFor(0.45);
    EXPECT_EQ(clock.marks.size(), 1u);
    world.RunFor(0.1);
    EXPECT_EQ(clock.marks.back(), "scaled");
}

TEST_F(RoutineTest, ThirtyFramesOfASixtiethMakeHalfASecond) {
    clock.StartRoutine(clock.Scaled(0.5f));
    for (int i = 0; i < 29; ++i) {
        world.Step(1 / 60.);
    }
    EXPECT_TRUE(clock.marks.empty());
    // 29 frames make 0.483 s and the thirtieth makes 0.5. Frame times summed in floating point may
    // land a hair below that, and the wait must still end on this frame.
    world.Step(1 / 60.);
    EXPECT_EQ(clock.marks.size(), 1u);
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOnceAFrame) {
    clock.StartRoutine(clock.Frames());
    EXPECT_EQ(clock.marks, std::vector<std::string>{"first"});
    world.Step(1 / 60.);
    EXPECT_EQ(clock.marks.size(), 2u);
}

TEST_F(RoutineTest, StopRoutineAndStopAllEndRoutinesBeforeTheirWaitIsOver) {
    RoutineHandle one = clock.StartRoutine(clock.Scaled(0.1f));
    clock.StartRoutine(clock.Realtime(0.1f));
    clock.StopRoutine(one);
    world.RunFor(0.2);
    EXPECT_EQ(clock.marks, std::vector<std::string>{"realtime"});
    clock.StartRoutine(clock.Scaled(0.1f));
    clock.StopAllRoutines();
    world.RunFor(0.2);
    // Still only the earlier "realtime": the routine cut off by StopAllRoutines never reached its
    // mark.
    EXPECT_EQ(clock.marks.size(), 1u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGoodButDisablingDoesNot) {
    clock.StartRoutine(clock.Scaled(0.1f));
    object.SetActive(false);
    // Reactivation does not bring the scaled routine back. The realtime one is started on a
    // disabled component and still finishes.
    object.SetActive(true);
    clock.SetEnabled(false);
    clock.StartRoutine(clock.Realtime(0.1f));
    world.RunFor(0.3);
    EXPECT_EQ(clock.marks, std::vector<std::string>{"realtime"});
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    LogCapture log;
    object.SetActive(false);
    // The returned handle tests false, and not even the part before the first wait runs, so
    // "first" is missing from marks.
    EXPECT_FALSE(clock.StartRoutine(clock.Frames()));
    EXPECT_TRUE(clock.marks.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    clock.StartRoutine(clock.Scaled(0.1f));
    Object::Destroy(object);
    world.RunFor(0.3);
    EXPECT_EQ(world.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    clock.StartRoutine(clock.Until(&flag));
    clock.StartRoutine(clock.Outer());
    world.RunFor(0.2);
    EXPECT_EQ(clock.marks, (std::vector<std::string>{"scaled", "outer"}));
    flag = true;
    // One step is enough for the condition to be checked again and the routine to resume.
    world.Step(1 / 60.);
    EXPECT_EQ(clock.marks.back(), "until");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    clock.StartRoutine(clock.Throws());
    // Started after the throwing routine, this one shows that the failure does not stop the others
    // from being resumed.
    clock.StartRoutine(clock.Scaled(0.1f));
    world.RunFor(0.2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(clock.marks, std::vector<std::string>{"scaled"});
}

}  // namespace
}  // namespace engine
