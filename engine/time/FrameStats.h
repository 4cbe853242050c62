#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Collects per-frame durations and reports the figures a frame budget is judged by. A run of
// days at 144 Hz keeps the same memory as a run of a second: durations go into buckets 1 %
// wide on a log scale, so a percentile is within 1 % of the sample it names, while the count,
// the mean and the maximum are exact.
class FrameStats {
public:
    void Add(double milliseconds);
    std::uint64_t Count() const { return count; }

    struct Summary {
        double median = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
    };
    Summary Summarise() const;
    // "frames 600, median 0.41 ms, p95 0.52 ms, p99 0.77 ms, max 1.20 ms"
    std::string Describe() const;

    // Durations from 1 us to 100 s are told apart; shorter and longer ones share the end
    // buckets (and keep their exact value in the mean and the maximum).
    static constexpr double kSmallestMs = 0.001;
    static constexpr double kBucketRatio = 1.01;
    static constexpr std::size_t kBuckets = 1852;

private:
    double Percentile(double fraction) const;

    std::array<std::uint64_t, kBuckets> buckets{};
    std::uint64_t count = 0;
    double sum = 0.0;
    double min = 0.0;
    double max = 0.0;
};

}  // namespace engine
