#pragma once

#include <optional>

namespace backend {

// The share of the game's resolution the 3D pass draws at, steered by measured frame times: a
// couple of slow frames in a short stretch lower it a step at once, a long calm time raises it
// a step. A raise that was slow at once is tried again only after twice the wait, so a scale
// just over what the device can keep up is not paid for every few seconds.
class RenderScale {
public:
    // Below this the 3D pass turns visibly soft, whatever the frame time.
    static constexpr float kFloor = 0.5f;

    // A frame longer than `slowMs` counts against the scale.
    explicit RenderScale(double slowMs = kMissedFrameMs) : slowMs(slowMs) {}

    float Value() const { return scale; }
    // The range the scale keeps to, within [kFloor, 1]: a browser's device ratio above 2
    // shows no more detail in the 3D pass (the ceiling), and below one device pixel per CSS
    // pixel it turns soft (the floor). A new range starts at its ceiling.
    void SetRange(float lowest, float highest);
    void SetSlowFrame(double milliseconds) { slowMs = milliseconds; }
    void AddFrame(double milliseconds);

    // Longer than a frame of a 60 Hz display and its jitter: one shown frame was missed.
    static constexpr double kMissedFrameMs = 20.0;

private:
    void EndStretch();
    void SetScale(float value);

    static constexpr int kStretch = 30;
    static constexpr int kSlowFramesToLower = 2;
    static constexpr int kFirstCalmStretches = 4;
    static constexpr int kMostCalmStretches = 64;
    static constexpr float kLower = 0.85f;
    static constexpr float kRaise = 1.08f;
    // A lowering must save this much of the frame time to be kept.
    static constexpr double kGainNeeded = 0.95;

    double slowMs;
    float scale = 1.f;
    float floor = kFloor;
    float ceiling = 1.f;
    // Lowering below this was tried and saved nothing.
    float lowestUseful = kFloor;
    int frames = 0;
    int slowFrames = 0;
    double stretchMs = 0.0;
    // Frames at the scale as it is, for the mean a lowering is judged against.
    double sinceChangeMs = 0.0;
    int sinceChangeFrames = 0;
    // The scale before a lowering on trial, and the mean frame time there.
    std::optional<float> trialFrom;
    double trialBaseMs = 0.0;
    int calmStretches = 0;
    int calmNeeded = kFirstCalmStretches;
    // The last stretch ended with a raise: if this one is slow, that raise was too much.
    bool justRaised = false;
};

}  // namespace backend
