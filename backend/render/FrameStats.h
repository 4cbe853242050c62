#pragma once

namespace backend {

// What the last frame cost the GPU, for the stats overlay and benchmarks.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
};

}  // namespace backend
