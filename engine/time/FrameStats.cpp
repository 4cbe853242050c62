/*
 * Turns the recorded frame times into summary figures, computed afresh from a sorted copy on each
 * call.
 */
#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {

namespace {
// Nearest-rank percentile of sorted samples.
double Percentile(const std::vector<double>& sorted, double fraction) {
    // Ranks count from 1. With 10 samples, 0.95 gives 9.5, rounded up to rank 10, index 9; 0.5
    // gives index 4, so the median is the lower middle sample, not an average. There must be at
    // least one sample.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    if (samples.empty()) {
        // With no samples every figure stays 0, and Percentile is not reached.
        return summary;
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    summary.median = Percentile(sorted, 0.5);
    summary.p95 = Percentile(sorted, 0.95);
    summary.p99 = Percentile(sorted, 0.99);
    summary.max = sorted.back();
    summary.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    return summary;
}

std::string FrameStats::Describe() const {
    const Summary s = Summarise();
    char text[160];
    std::snprintf(text, sizeof text,
                  "frames %zu, median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms",
                  samples.size(), s.median, s.p95, s.p99, s.max);
    return text;
}

}  // namespace engine
