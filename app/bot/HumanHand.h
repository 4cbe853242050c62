#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace bot {

// The noisy skill's finger: it acts on what it saw a reaction time ago, aims a drifting bit off
// the spot it wants, and drags with a gain that is off by some tenths. Each
// level draws a new reaction time and gain, so one seed gives one player and many seeds a
// crowd of them.
class HumanHand {
public:
    explicit HumanHand(std::uint64_t seed);

    // A new level: a fresh reaction time and drag gain.
    void BeginLevel();
    // The x the hand aims for at `clock`, given the x it would want to be at now.
    float Aim(double clock, float wantedX);
    // The finger's step in pixels for an ideal step of `step` pixels.
    float Drag(float step) const;

    double ReactionSeconds() const { return reaction; }

private:
    struct Seen {
        double clock;
        float x;
    };

    std::mt19937_64 random;
    std::deque<Seen> seen;
    double reaction = 0.3;
    float gain = 1.f;
    float drift = 0.f;
    double lastClock = 0.0;
};

}  // namespace bot
