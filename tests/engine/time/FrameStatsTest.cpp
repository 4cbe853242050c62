#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

double NearestRank(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// A long run's figures from the buckets: each percentile within 1 % of the sample a sorted
// list of every frame would name, the count, mean and maximum exact.
TEST(FrameStatsTest, PercentilesStayWithinOnePercentOfTheSortedSamples) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> frameTime(std::log(4.0), 0.6);
    std::vector<double> samples;
    FrameStats stats;
    for (int i = 0; i < 200'000; ++i) {
        // Mostly a few milliseconds, with stalls of up to seconds and a few sub-microsecond.
        const double ms = i % 5000 == 0 ? 2000.0 : i % 7777 == 0 ? 0.0001 : frameTime(random);
        samples.push_back(ms);
        stats.Add(ms);
    }
    const FrameStats::Summary summary = stats.Summarise();
    const struct {
        double fraction;
        double figure;
    } figures[] = {{0.5, summary.median}, {0.95, summary.p95}, {0.99, summary.p99}};
    for (const auto& [fraction, figure] : figures) {
        SCOPED_TRACE(fraction);
        const double exact = NearestRank(samples, fraction);
        EXPECT_NEAR(figure, exact, exact * 0.01);
    }
    EXPECT_EQ(stats.Count(), samples.size());
    EXPECT_DOUBLE_EQ(summary.max, 2000.0);
    double sum = 0.0;
    for (const double ms : samples) {
        sum += ms;
    }
    EXPECT_NEAR(summary.mean, sum / samples.size(), 1e-9);
}

TEST(FrameStatsTest, ARepeatedDurationIsReportedExactlyAndNoFramesReportNothing) {
    FrameStats none;
    EXPECT_EQ(none.Summarise().median, 0.0);
    EXPECT_EQ(none.Describe(), "frames 0, median 0.00 ms, p95 0.00 ms, p99 0.00 ms, max 0.00 ms");
    FrameStats steady;
    for (int i = 0; i < 600; ++i) {
        steady.Add(16.25);
    }
    EXPECT_EQ(steady.Describe(),
              "frames 600, median 16.25 ms, p95 16.25 ms, p99 16.25 ms, max 16.25 ms");
}

}  // namespace
}  // namespace engine
