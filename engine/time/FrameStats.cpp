#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::size_t BucketOf(double milliseconds) {
    if (!(milliseconds > FrameStats::kSmallestMs)) {
        return 0;
    }
    const double index = std::floor(std::log(milliseconds / FrameStats::kSmallestMs) /
                                    std::log(FrameStats::kBucketRatio));
    return static_cast<std::size_t>(std::min(index, static_cast<double>(FrameStats::kBuckets - 1)));
}

// The bucket's geometric middle: within half a bucket of every sample in it.
double MiddleOf(std::size_t bucket) {
    return FrameStats::kSmallestMs * std::pow(FrameStats::kBucketRatio, bucket + 0.5);
}

}  // namespace

void FrameStats::Add(double milliseconds) {
    ++buckets[BucketOf(milliseconds)];
    min = count == 0 ? milliseconds : std::min(min, milliseconds);
    max = count == 0 ? milliseconds : std::max(max, milliseconds);
    sum += milliseconds;
    ++count;
}

// Nearest rank, as if the samples were sorted; clamped to what was seen, so a run of one
// repeated duration reports that duration exactly.
double FrameStats::Percentile(double fraction) const {
    const auto rank = std::clamp<std::uint64_t>(
        static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count))), 1, count);
    std::uint64_t seen = 0;
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += buckets[bucket];
        if (seen >= rank) {
            return std::clamp(MiddleOf(bucket), min, max);
        }
    }
    return max;
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    if (count == 0) {
        return summary;
    }
    summary.median = Percentile(0.5);
    summary.p95 = Percentile(0.95);
    summary.p99 = Percentile(0.99);
    summary.max = max;
    summary.mean = sum / static_cast<double>(count);
    return summary;
}

std::string FrameStats::Describe() const {
    const Summary s = Summarise();
    char text[160];
    std::snprintf(text, sizeof text,
                  "frames %llu, median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms",
                  static_cast<unsigned long long>(count), s.median, s.p95, s.p99, s.max);
    return text;
}

}  // namespace engine
