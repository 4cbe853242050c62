#pragma once

#include <cstdint>

namespace engine {

// The process-wide random generator: xoshiro256** seeded through splitmix64, with our own
// range mapping, so one seed replays the same run on every compiler and standard library.
// Before the first InitState it runs from seed 0; the app picks the seed (fixed or clock-based).
// Main thread only.
class Random {
public:
    static void InitState(std::uint64_t seed);

    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [min, max] (either order of the bounds).
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float Value();

private:
    static std::uint64_t Next();
};

}  // namespace engine
