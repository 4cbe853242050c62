#pragma once

#include <string>
#include <vector>

namespace engine {

// Collects per-frame durations and reports the figures a frame budget is judged by.
class FrameStats {
public:
    void Reserve(std::size_t frames) { samples.reserve(frames); }
    void Add(double milliseconds) { samples.push_back(milliseconds); }
    std::size_t Count() const { return samples.size(); }

    struct Summary {
        double median = 0, p95 = 0, p99 = 0, max = 0, mean = 0;
    };
    Summary Summarise() const;
    // "frames 600, median 0.41 ms, p95 0.52 ms, p99 0.77 ms, max 1.20 ms"
    std::string Describe() const;

private:
    std::vector<double> samples;
};

}  // namespace engine
