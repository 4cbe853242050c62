#include "app/bot/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

// A person's reaction to something seen on a phone: about a quarter to half a second.
constexpr double kReactionMin = 0.25;
constexpr double kReactionMax = 0.5;
// How far off a drag lands: the spread of the finger's gain.
constexpr double kGainSpread = 0.25;
// The aim drifts around the wanted spot by about this much (world units), changing over
// about this many seconds.
constexpr double kDriftUnits = 0.07;
constexpr double kDriftSeconds = 0.8;

}  // namespace

HumanHand::HumanHand(std::uint64_t seed) : random(seed) {
    BeginLevel();
}

void HumanHand::BeginLevel() {
    reaction = std::uniform_real_distribution<double>(kReactionMin, kReactionMax)(random);
    gain = static_cast<float>(
        std::clamp(std::normal_distribution<double>(1.0, kGainSpread)(random), 0.5, 1.5));
    seen.clear();
    drift = 0.f;
}

float HumanHand::Aim(double clock, float wantedX) {
    seen.push_back({clock, wantedX});
    // What the hand acts on is the newest sight that is a reaction time old.
    while (seen.size() > 1 && seen[1].clock <= clock - reaction) {
        seen.pop_front();
    }
    // The drift is a mean-reverting walk, so it wanders but stays near the spot.
    const double dt = std::clamp(clock - lastClock, 0.0, 0.1);
    lastClock = clock;
    const double pull = dt / kDriftSeconds;
    const double kick = kDriftUnits * std::sqrt(2.0 * pull);
    drift += static_cast<float>(-pull * drift +
                                kick * std::normal_distribution<double>(0.0, 1.0)(random));
    return seen.front().x + drift;
}

float HumanHand::Drag(float step) const {
    return step * gain;
}

}  // namespace bot
