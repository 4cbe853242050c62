/*
 * Checks how a bar's fill level rises when it is added to, drains as physics steps pass and sets
 * the width of a rectangle. The first test calls IncreaseProcessBar by hand and counts the
 * full-bar hook through a subclass. The other two wire two rectangles to the target and let the
 * world run, so the draining comes from the target's own steps.
 */
#include <gtest/gtest.h>

#include "TrackTest.h"
#include "engine/ui/RectTransform.h"
#include "game/track/ProcessTarget.h"

using namespace engine;

namespace {

class CountingProcessTarget : public ProcessTarget {
public:
    int fullBars = 0;
    void On100PercentProcessBar() override { ++fullBars; }
};

struct Increase {
    float fill;
    float add;
    int fullBars;
    float after;
};

class ProcessTargetTest : public TrackTest {
protected:
    RectTransform& Rectangle(const char* name, float width) {
        auto& rect =
            static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name).GetTransform());
        rect.SetSizeDelta({width, 20.f});
        return rect;
    }
};

TEST_F(ProcessTargetTest, AFullBarFiresOnceAndKeepsOnlyTheFraction) {
    // A sum past 1 keeps only its fraction and fires once, however often it passes full: 0.5 + 2.2
    // = 2.7 gives one call and leaves 0.7.
    const Increase cases[] = {
        {0.95f, 0.1f, 1, 0.05f}, {0.5f, 2.2f, 1, 0.7f},  {0.2f, 0.3f, 0, 0.5f},
        {0.5f, 0.5f, 1, 0.f},    {0.f, 0.99f, 0, 0.99f},
    };
    for (const Increase& c : cases) {
        auto& target = Make<CountingProcessTarget>("Bar");
        target.currentProcessBarPercent = c.fill;
        target.IncreaseProcessBar(c.add);
        EXPECT_EQ(target.fullBars, c.fullBars) << c.fill << " + " << c.add;
        EXPECT_NEAR(target.currentProcessBarPercent, c.after, 1e-5f) << c.fill << " + " << c.add;
    }
}

TEST_F(ProcessTargetTest, FillDrainsEveryPhysicsStepAndSizesTheBar) {
    RectTransform& full = Rectangle("Bar", 200.f);
    RectTransform& fill = Rectangle("Fill", 200.f);
    auto& target = Make<ProcessTarget>("Target", [&](ProcessTarget& t) {
        t.bar = &full;
        t.processBar = &fill;
    });
    target.currentProcessBarPercent = 1.f;
    // Fifty physics steps of 0.02 s.
    world.RunFor(1.0, 0.02);
    // The bar loses 0.1 per second, 0.002 a step, and the fill width follows as 0.9 * 200 = 180.
    EXPECT_NEAR(target.currentProcessBarPercent, 0.9f, 1e-4f);
    EXPECT_NEAR(fill.GetRect().width, 180.f, 0.02f);
    EXPECT_FLOAT_EQ(full.GetRect().width, 200.f);
    // Empty well within ten seconds, and it stays at empty rather than below.
    world.RunFor(9.5, 0.02);
    EXPECT_FLOAT_EQ(target.currentProcessBarPercent, 0.f);
    EXPECT_FLOAT_EQ(fill.GetRect().width, 0.f);
}

TEST_F(ProcessTargetTest, AnEmptyBarIsLeftAlone) {
    RectTransform& full = Rectangle("Bar", 200.f);
    RectTransform& fill = Rectangle("Fill", 120.f);
    Make<ProcessTarget>("Target", [&](ProcessTarget& t) {
        t.bar = &full;
        t.processBar = &fill;
    });
    world.RunFor(0.5, 0.02);
    // A width of 120 fits no empty bar, so any resizing would show.
    EXPECT_FLOAT_EQ(fill.GetRect().width, 120.f);
}

}  // namespace
