#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

// Four parabolic hops, each a quarter as high as the last, landing at 1.
float OutBounce(float t) {
    constexpr float strength = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.f / span) {
        return strength * t * t;
    }
    if (t < 2.f / span) {
        t -= 1.5f / span;
        return strength * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return strength * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return strength * t * t + 0.984375f;
}

float Cube(float x) {
    return x * x * x;
}

float EaseInside(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.f - Cube(1.f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * Cube(t) : 1.f - 4.f * Cube(1.f - t);
        case Ease::InExpo:
            return std::exp2(10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f)
                            : 1.f - 0.5f * std::exp2(10.f - 20.f * t);
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t))
                            : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The exponential curves never quite reach their ends, and the others can miss them by a
    // rounding error; pinning both ends keeps finished values exact.
    if (!(t > 0.f)) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    return EaseInside(ease, t);
}

}  // namespace engine
