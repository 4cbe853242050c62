#include "engine/io/Random.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using XoshiroState = std::array<std::uint64_t, 4>;

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// splitmix64 never yields four zero words in a row, so the seeded state is always valid for
// xoshiro.
constexpr XoshiroState SeedXoshiro(std::uint64_t seed) {
    XoshiroState seeded{};
    for (std::uint64_t& word : seeded) {
        word = SplitMix64(seed);
    }
    return seeded;
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constinit XoshiroState xoshiro = SeedXoshiro(0);

constexpr std::uint32_t kValueSteps = (1u << 24) - 1;

}  // namespace

void Random::InitState(std::uint64_t seed) {
    xoshiro = SeedXoshiro(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(xoshiro[1] * 5, 7) * 9;
    const std::uint64_t t = xoshiro[1] << 17;
    xoshiro[2] ^= xoshiro[0];
    xoshiro[3] ^= xoshiro[1];
    xoshiro[1] ^= xoshiro[2];
    xoshiro[0] ^= xoshiro[3];
    xoshiro[2] ^= t;
    xoshiro[3] = RotateLeft(xoshiro[3], 45);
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
