/*
 * Steps the session's world until the session says to stop, timing each step with a steady clock,
 * then prints the session's summary and, when asked, the frame times.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/time/FrameStats.h"

namespace app {

namespace {
constexpr double kDefaultDt = 1.0 / 60.0;
// Without --frames or --seconds a headless run shows a short stretch and ends by itself.
constexpr double kDefaultSeconds = 10.0;
}  // namespace

int HeadlessRunner::Run() {
    Session session(options);
    engine::World& world = session.World();
    const double dt = options.fixedDt.value_or(kDefaultDt);
    engine::FrameStats stats;
    int frames = 0;
    double seconds = 0.0;
    while (!session.ShouldStop(frames, seconds, kDefaultSeconds)) {
        const auto begin = std::chrono::steady_clock::now();
        world.Step(dt);
        const auto end = std::chrono::steady_clock::now();
        stats.Add(std::chrono::duration<double, std::milli>(end - begin).count());
        ++frames;
        // Adds up simulated time, not the measured time, so the computer's speed does not change
        // it: 600 default steps make about 10 s.
        seconds += dt;
    }
    std::printf("%s\n", session.Summary().c_str());
    if (options.stats) {
        std::printf("Frame time: %s\n", stats.Describe().c_str());
    }
    return 0;
}

}  // namespace app
