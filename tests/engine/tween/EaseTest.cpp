/*
 * Checks EvaluateEase in two passes: the first test runs the curves listed in allEases at and
 * beyond the ends of the 0 to 1 range, the second compares chosen points with worked values. A new
 * curve has to be added to allEases and given rows of its own, as neither table is derived from
 * the enum.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr Ease allEases[] = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,      Ease::OutExpo,   Ease::InOutExpo,
    Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease ease : allEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact comparison on purpose: the bare power 2^(10t - 10) of an exponential ease gives
        // about 0.001 at t = 0, so the ends need exact values.
        EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.f);
    }
}

TEST(EaseTest, CurvesMatchTheStandardEquations) {
    // Worked out by hand from the usual equations; the bounce rows hit each of its four hops.
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Mirrored curves can be checked against each other: InBounce at 0.2 is 1 - OutBounce at 0.8,
    // so 1 - 0.94 = 0.06.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.3f, 0.09f},
        {Ease::OutQuad, 0.3f, 0.51f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InExpo, 0.3f, 0.0078125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.3f, 0.875f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.2f, 0.06f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
