#include "engine/io/Random.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using State = std::array<std::uint64_t, 4>;

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// splitmix64 never yields four zero words in a row, so the state is always valid for xoshiro.
constexpr State SeedState(std::uint64_t seed) {
    State seeded{};
    for (std::uint64_t& word : seeded) {
        word = SplitMix64(seed);
    }
    return seeded;
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constinit State state = SeedState(0);

constexpr std::uint32_t kValueSteps = (1u << 24) - 1;

}  // namespace

void Random::InitState(std::uint64_t seed) {
    state = SeedState(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

// Lemire's multiply-and-reject: exactly uniform, and usually a single draw.
int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t product = (Next() >> 32) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = (Next() >> 32) * span;
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    const float result = min + (max - min) * Value();
    // Rounding may step just past the far bound; the contract says inside.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

// 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
float Random::Value() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(kValueSteps);
}

}  // namespace engine
