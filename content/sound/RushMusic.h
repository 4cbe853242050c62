#pragma once

#include <vector>

namespace content {

// The run's background loop: four-on-the-floor drums, a pumping octave bass and off-beat chord
// stabs over Am-F-C-G, with a lead hook in the second half. Its end joins its start without a
// seam, so the music source can loop it forever.
class RushMusic {
public:
    static constexpr double beatsPerMinute = 128.0;
    static constexpr int bars = 16;

    static double Seconds();
    static std::vector<float> Render(int sampleRate);
};

}  // namespace content
