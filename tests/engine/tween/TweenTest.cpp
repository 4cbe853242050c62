/*
 * Checks how tweens run frame by frame: easing, delay, loops, pausing, callbacks, killing, and
 * what a handle reports once its tween has ended. Most tests start tweens through a probe that
 * records setter and completion calls, step the world in frames of 1/16 s and compare counts and
 * values. A frame is an exact binary fraction, so a 0.25 s linear tween advances by exactly a
 * quarter per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFrame.h"

namespace engine {
namespace {

// A float animated by one tween, with a count of setter calls and completions.
struct TweenProbe {
    // Starts outside the tween's range of 0 to 1, so a setter that never ran can be told from one
    // that wrote the start value.
    float value = -1.f;
    int sets = 0;
    int completions = 0;

    // The callbacks keep this, so the probe must stay in place while its tween runs. A later
    // OnComplete on the returned handle replaces the counting one, so a test that sets its own has
    // to count for itself.
    Tween Start(Object* target, float duration = 0.25f) {
        return Tween::Float(target, 0.f, 1.f, duration,
                            [this](float v) {
                                value = v;
                                ++sets;
                            })
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(test::tweenFrame);
        }
    }
    TweenManager& Manager() { return world.Module<TweenManager>(); }

    test::TweenWorld world;
};

TEST_F(TweenTest, PlaysItsEaseToTheEndAndCompletesOnce) {
    float eased = 0.f;
    int updates = 0;
    Tween::Float(nullptr, 0.f, 1.f, 0.25f, [&](float v) { eased = v; }).OnUpdate([&] {
        ++updates;
    });
    TweenProbe linear;
    Tween handle = linear.Start(nullptr);

    // At half time OutQuad gives 1 - (1 - 0.5) * (1 - 0.5) = 0.75, the linear probe 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(eased, 0.75f);  // OutQuad unless told otherwise
    EXPECT_FLOAT_EQ(linear.value, 0.5f);
    EXPECT_TRUE(handle.IsActive());

    Frames(2);
    EXPECT_EQ(linear.value, 1.f);
    EXPECT_EQ(eased, 1.f);
    EXPECT_EQ(linear.completions, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(handle.IsComplete());

    Frames(4);
    EXPECT_EQ(linear.completions, 1);
    EXPECT_EQ(linear.sets, 4);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, ZeroNegativeOrBrokenDurationCompletesOnItsFirstUpdate) {
    for (float duration : {0.f, -1.f, std::nanf("")}) {
        SCOPED_TRACE(duration);
        LogCapture log;
        TweenProbe probe;
        probe.Start(nullptr, duration);
        EXPECT_EQ(probe.completions, 0);  // never inside the call that made it
        Frames(1);
        EXPECT_EQ(probe.value, 1.f);
        EXPECT_EQ(probe.completions, 1);
        Frames(2);
        EXPECT_EQ(probe.sets, 1);
        EXPECT_EQ(probe.completions, 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), std::isnan(duration) ? 1 : 0);
    }
}

TEST_F(TweenTest, KillStopsAHandleAndCompletesOnlyWhenAsked) {
    TweenProbe killed, completed, waiting;
    Tween a = killed.Start(nullptr);
    Tween b = completed.Start(nullptr);
    float start = 5.f;
    float delayedValue = 0.f;
    Tween c =
        Tween::To<float>(
            nullptr, [&] { return start; }, [&](const float& v) { delayedValue = v; }, 9.f, 0.25f)
            .SetDelay(1.f)
            .OnComplete([&] { ++waiting.completions; });
    Frames(1);

    a.Kill();
    b.Kill(true);
    EXPECT_EQ(completed.value, 1.f);
    EXPECT_EQ(completed.completions, 1);
    // Finds the tween already ended, so completions stays at 1 and sets at 2: one from the frame,
    // one from the first kill.
    b.Kill(true);
    c.Kill(true);  // still in its delay: jumps straight to the end
    EXPECT_EQ(delayedValue, 9.f);
    EXPECT_EQ(waiting.completions, 1);

    Frames(8);
    EXPECT_EQ(killed.sets, 1);
    EXPECT_EQ(killed.completions, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(a.IsComplete());
    EXPECT_EQ(completed.completions, 1);
    EXPECT_EQ(completed.sets, 2);
    EXPECT_EQ(waiting.completions, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    TweenProbe a1, a2, b1;
    a1.Start(&a);
    a2.Start(&a);
    b1.Start(&b);
    Frames(1);

    EXPECT_EQ(Tween::Kill(&a), 2);
    EXPECT_EQ(Tween::Kill(&a), 0);
    Frames(4);
    EXPECT_EQ(a1.sets + a2.sets, 2);
    EXPECT_EQ(a1.completions + a2.completions, 0);
    EXPECT_EQ(b1.completions, 1);

    // A completion that starts the next tween of the same target is not caught by the same kill.
    TweenProbe b2, b3;
    b2.Start(&b).OnComplete([&] { b3.Start(&b); });
    // b1 has ended by now, so the 1 counted is b2 alone. Its callback starts b3 on the same target
    // during the kill; b3 survives and plays its own four frames.
    EXPECT_EQ(Tween::Kill(&b, true), 1);
    EXPECT_EQ(b2.value, 1.f);
    Frames(4);
    EXPECT_EQ(b3.completions, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    struct Way {
        const char* name;
        void (*destroy)(Object&);
        // A deferred destroy leaves the target alive for the rest of its frame.
        int setsBeforeDeath;
    };
    const Way ways[] = {
        {"Destroy", [](Object& o) { Object::Destroy(o); }, 2},
        {"DestroyImmediate", [](Object& o) { Object::DestroyImmediate(o); }, 1},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameObject& parent = GameObject::Create("Parent");
        GameObject& child = GameObject::Create("Child", &parent.GetTransform());
        TweenProbe onObject, onChildTransform;
        Tween a = onObject.Start(&parent);
        onChildTransform.Start(&child.GetTransform());
        Frames(1);

        way.destroy(parent);
        // Only DestroyImmediate has already killed the target here. After a deferred destroy it is
        // still alive, and a completing kill could set the end value.
        if (way.setsBeforeDeath == 1) {
            a.Kill(true);  // completing a tween of a dead target must not touch it either
        }
        Frames(6);
        EXPECT_EQ(onObject.sets, way.setsBeforeDeath);
        EXPECT_EQ(onChildTransform.sets, way.setsBeforeDeath);
        EXPECT_EQ(onObject.completions + onChildTransform.completions, 0);
        EXPECT_FALSE(a.IsActive());
        EXPECT_FALSE(a.IsComplete());
    }
}

TEST_F(TweenTest, UnscaledTweenRunsWhilePausedAndScaledOneWaits) {
    Time::timeScale = 0.f;
    TweenProbe scaled, unscaled;
    scaled.Start(nullptr);
    unscaled.Start(nullptr).SetUpdate(true);

    Frames(4);
    EXPECT_EQ(unscaled.value, 1.f);
    EXPECT_EQ(unscaled.completions, 1);
    // The probe began at -1, so 0 shows that the paused tween did call its setter with the start
    // value but got no further.
    EXPECT_EQ(scaled.value, 0.f);
    EXPECT_EQ(scaled.completions, 0);

    Time::timeScale = 1.f;
    Frames(4);
    EXPECT_EQ(scaled.value, 1.f);
    EXPECT_EQ(scaled.completions, 1);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    glm::vec2 position{0.f, 0.f};
    int sets = 0;
    Tween::To(
        nullptr, [&] { return position; },
        [&](const glm::vec2& v) {
            position = v;
            ++sets;
        },
        glm::vec2(4.f, 6.f), 0.25f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear);

    Frames(2);
    position = {2.f, 2.f};  // moved by something else while the tween waits
    Frames(1);
    EXPECT_EQ(sets, 0);
    Frames(3);  // the delay ends with the fourth frame, then half the tween
    // Half way from (2, 2), read when the delay ended, to (4, 6). A start read when the tween was
    // made would give (2, 3).
    EXPECT_FLOAT_EQ(position.x, 3.f);
    EXPECT_FLOAT_EQ(position.y, 4.f);
    Frames(2);
    EXPECT_EQ(position, glm::vec2(4.f, 6.f));
}

TEST_F(TweenTest, CompletionStartsTheNextTweenWhichCountsFromTheNextFrame) {
    TweenProbe first, second;
    first.Start(nullptr).OnComplete([&] {
        ++first.completions;
        second.Start(nullptr);
    });

    Frames(4);
    EXPECT_EQ(first.completions, 1);
    // Made during the fourth frame, second gets its first update in the fifth and so ends in the
    // eighth.
    EXPECT_EQ(second.sets, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(second.value, 0.25f);
    Frames(3);
    EXPECT_EQ(second.completions, 1);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensAndTheirOwn) {
    GameObject& target = GameObject::Create("Target");
    TweenProbe selfKilling;
    Tween self = selfKilling.Start(nullptr);
    int updates = 0;
    self.OnUpdate([&] {
        if (++updates == 2) {
            // Ends the tween from inside its own callback in the second frame; the plain kill
            // after it finds nothing left to stop.
            self.Kill(true);
            self.Kill();
        }
    });

    TweenProbe finisher, other;
    // Lasts sixteen frames, so within the eight run here only the kill from finisher's callback
    // can bring it to its end.
    other.Start(&target, 1.f);
    int killedByCompletion = -1;
    finisher.Start(&target).OnComplete([&] {
        ++finisher.completions;
        killedByCompletion = Tween::Kill(&target, true);
    });

    Frames(8);
    // The completing kill sets the end value but does not re-enter the running update callback.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(selfKilling.completions, 1);
    EXPECT_EQ(selfKilling.value, 1.f);
    EXPECT_EQ(finisher.completions, 1);
    EXPECT_EQ(killedByCompletion, 1);  // the finisher itself is no longer running
    EXPECT_EQ(other.value, 1.f);
    EXPECT_EQ(other.completions, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, UpdateCallbackMayReplaceItself) {
    std::vector<int> calls;
    Tween tween = Tween::Float(nullptr, 0.f, 1.f, 0.25f, {});
    tween.OnUpdate([&] {
        calls.push_back(1);
        // Replaces the callback while it is running. The new one takes over from the next frame,
        // so three frames give 1, 2, 2.
        tween.OnUpdate([&] { calls.push_back(2); });
    });
    Frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, LoopsPlayTheirPattern) {
    // A 2-frame linear tween: each frame moves half way.
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;
        int completions;
    };
    // Finite cases repeat their last value to show that the tween has stopped. Between passes
    // Restart already shows the next start, 0, and reaches 1 only when the last pass ends; Yoyo
    // turns round at 1 and ends at 0 after two passes. Zero loops play once, -1 goes on until
    // killed, and completion counts once for the whole tween, not per pass.
    const Case cases[] = {
        {1, LoopType::Restart, {0.5f, 1.f, 1.f}, 1},
        {0, LoopType::Yoyo, {0.5f, 1.f, 1.f}, 1},
        {2, LoopType::Restart, {0.5f, 0.f, 0.5f, 1.f, 1.f}, 1},
        {2, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.f}, 1},
        {3, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}, 1},
        {-1, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.f}, 0},
        {-1, LoopType::Restart, {0.5f, 0.f, 0.5f, 0.f, 0.5f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
        TweenProbe probe;
        Tween tween = probe.Start(nullptr, 0.125f).SetLoops(c.loops, c.type);
        std::vector<float> values;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Frames(1);
            values.push_back(probe.value);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(probe.completions, c.completions);
        // The endless cases are still running, and their callbacks point at probe, which is about
        // to go out of scope.
        tween.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsSurviveLongRunsUntilKilled) {
    TweenProbe probe;
    Tween tween = probe.Start(nullptr, 0.125f).SetLoops(-1, LoopType::Yoyo);
    // 60 s are 960 frames, or 480 passes of two. An even number of passes brings the value back to
    // 0, so the 1 below comes from the completing kill.
    world.RunFor(60.0, test::tweenFrame);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(probe.completions, 0);
    tween.Kill(true);
    EXPECT_EQ(probe.value, 1.f);
    EXPECT_EQ(probe.completions, 1);
}

TEST_F(TweenTest, EndedTweensHandTheirSlotsOnAndStaleHandlesStayHarmless) {
    TweenProbe first;
    Tween stale = first.Start(nullptr, 0.f);
    Frames(1);
    EXPECT_TRUE(stale.IsComplete());

    TweenProbe second;
    Tween current = second.Start(nullptr);
    // The second tween took over the first one's slot, so calls on stale must not reach it: a
    // delay of 10 s, for one, would keep current from ending in the next four frames.
    EXPECT_EQ(Manager().SlotCount(), 1);
    stale.Kill();
    stale.SetDelay(10.f).OnComplete([&] { ++first.completions; });
    EXPECT_FALSE(stale.IsActive());
    EXPECT_TRUE(current.IsActive());
    Frames(4);
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(first.completions, 1);

    // Each tween ends before the next one starts, so a single slot serves all twenty.
    for (int i = 0; i < 20; ++i) {
        TweenProbe more;
        more.Start(nullptr, 0.f);
        Frames(1);
    }
    EXPECT_EQ(Manager().SlotCount(), 1);

    Tween empty;
    empty.SetEase(Ease::InQuad).Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsComplete());
}

// Plain TEST without the fixture, so no world exists. The calls chained in Start must still work
// on the inert handle.
TEST(TweenWithoutWorldTest, MakesAnInertHandleAndSaysWhy) {
    LogCapture log;
    TweenProbe probe;
    Tween tween = probe.Start(nullptr);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::Kill(nullptr), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a running world"));
}

}  // namespace
}  // namespace engine
