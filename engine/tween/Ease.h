#pragma once

namespace engine {

// The shapes a tween's progress can follow. In* starts slow, Out* ends slow, InOut* does both.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at t in [0, 1]; t outside is clamped. Every curve gives exactly 0 at the
// start and exactly 1 at the end, so a finished tween lands on its end value.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
