/*
 * Checks when a progress bar counts as full and what fill it keeps afterwards. A subclass counts
 * the reactions to a full bar, and each case feeds the bar by increase or update, then compares
 * that count with the remaining fill.
 */
#include "game/upgrades/ProcessBar.h"

#include <gtest/gtest.h>

#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

class CountingBar : public ProcessBar {
public:
    void On100PercentProcessBar() override { ++fullCount; }
    int fullCount = 0;
};

class ProcessBarTest : public UpgradesTest {};

TEST_F(ProcessBarTest, AFullBarReactsAndKeepsOnlyTheExcess) {
    struct Case {
        const char* name;
        float first;
        float second;
        bool byUpdate;
        int fullCount;
        float fill;
    };
    // A fill just short of 1 counts as full and drops to 0. Increasing accepts 0.5 + 0.4992 =
    // 0.9992 but not 0.998; updating is stricter, accepting 0.99995 but not 0.9995. Anything above
    // 1 stays: 0.9 + 0.3 leaves 0.2.
    const Case cases[] = {
        {"below", 0.4f, 0.5f, false, 0, 0.9f},
        {"excess", 0.9f, 0.3f, false, 1, 0.2f},
        {"exactly full", 0.5f, 0.5f, false, 1, 0.f},
        {"within the increase tolerance", 0.5f, 0.4992f, false, 1, 0.f},
        {"outside the increase tolerance", 0.5f, 0.498f, false, 0, 0.998f},
        {"within the update tolerance", 0.f, 0.99995f, true, 1, 0.f},
        {"outside the update tolerance", 0.f, 0.9995f, true, 0, 0.9995f},
        {"updated over", 0.f, 1.25f, true, 1, 0.25f},
    };
    for (const Case& c : cases) {
        CountingBar& bar = MakeBar<CountingBar>();
        bar.IncreaseProcessBar(c.first);
        if (c.byUpdate) {
            bar.UpdateProcessBar(c.second);
        } else {
            bar.IncreaseProcessBar(c.second);
        }
        EXPECT_EQ(bar.fullCount, c.fullCount) << c.name;
        EXPECT_NEAR(Fill(bar), c.fill, 1e-5f) << c.name;
    }
}

TEST_F(ProcessBarTest, ABarWithoutItsRectanglesIsReported) {
    CountingBar& bar = MakeBar<CountingBar>();
    bar.processBar = nullptr;
    bar.IncreaseProcessBar(1.f);
    // The reaction does not depend on the rectangles: the bar still fills up once, and only the
    // drawing is reported as impossible.
    EXPECT_EQ(bar.fullCount, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no fill or bar rectangle"));
}

}  // namespace
