#include <gtest/gtest.h>

#include "backend/render/RenderScale.h"

namespace backend {
namespace {

// Frames of a device whose frame time grows with the 3D pass's pixels, and which may pay for
// drawing offscreen and stretching the picture.
struct Device {
    double fixedMs;
    double fullSceneMs;
    double stretchMs = 0.0;
    double FrameMs(float scale) const {
        return fixedMs + fullSceneMs * scale * scale + (scale < 1.f ? stretchMs : 0.0);
    }
};

const Device kHopeless{5.0, 60.0};
const Device kFast{2.0, 10.0};

// How many of `frames` frames were slow, played on `device` with the scale steering itself.
int SlowFrames(RenderScale& scale, const Device& device, int frames) {
    int slow = 0;
    for (int i = 0; i < frames; ++i) {
        const double ms = device.FrameMs(scale.Value());
        slow += ms > RenderScale::kMissedFrameMs ? 1 : 0;
        scale.AddFrame(ms);
    }
    return slow;
}

TEST(RenderScaleTest, SlowFramesLowerItToTheFloorAndCalmOnesRaiseItToTheCeiling) {
    RenderScale scale;
    scale.SetRange(0.6f, 0.9f);
    EXPECT_FLOAT_EQ(scale.Value(), 0.9f) << "a range starts at its ceiling";
    // Too slow at any scale, though every step down helps.
    SlowFrames(scale, kHopeless, 3000);
    EXPECT_FLOAT_EQ(scale.Value(), 0.6f);
    SlowFrames(scale, kFast, 3000);
    EXPECT_FLOAT_EQ(scale.Value(), 0.9f);
}

TEST(RenderScaleTest, TheRangeKeepsWithinTheFloorAndFullResolution) {
    struct Case {
        float lowest, highest, wantFloor, wantCeiling;
    };
    const Case cases[] = {
        {0.1f, 3.f, RenderScale::kFloor, 1.f},
        {0.8f, 0.7f, 0.7f, 0.7f},
        {1.f / 3.f, 2.f / 3.f, RenderScale::kFloor, 2.f / 3.f},
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.SetRange(c.lowest, c.highest);
        EXPECT_FLOAT_EQ(scale.Value(), c.wantCeiling) << c.lowest << ".." << c.highest;
        SlowFrames(scale, kHopeless, 3000);
        EXPECT_FLOAT_EQ(scale.Value(), c.wantFloor) << c.lowest << ".." << c.highest;
    }
}

// A device that keeps up at about 80 % but not above: after settling, the steering must not
// keep paying for raises that fail, or the 95th percentile of frames would be a missed one.
TEST(RenderScaleTest, SettlesWhereTheDeviceKeepsUpWithFewMissedFrames) {
    const Device device{6.0, 20.0};
    RenderScale scale;
    SlowFrames(scale, device, 600);
    const int frames = 60 * 120;
    const int slow = SlowFrames(scale, device, frames);
    EXPECT_LT(slow, frames / 100) << "of " << frames << " frames";
    EXPECT_GT(scale.Value(), 0.6f);
    EXPECT_LE(device.FrameMs(scale.Value()), RenderScale::kMissedFrameMs);
}

// A software rasteriser: the stretch costs more than the pixels it saves at any scale.
TEST(RenderScaleTest, ALoweringThatSavesNothingIsTakenBack) {
    const Device device{14.0, 8.0, 7.0};
    RenderScale scale;
    SlowFrames(scale, device, 60 * 60);
    EXPECT_FLOAT_EQ(scale.Value(), 1.f);
}

TEST(RenderScaleTest, AFastDeviceStaysAtFullResolution) {
    RenderScale scale;
    EXPECT_EQ(SlowFrames(scale, kFast, 6000), 0);
    EXPECT_FLOAT_EQ(scale.Value(), 1.f);
}

}  // namespace
}  // namespace backend
