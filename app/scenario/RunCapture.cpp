/*
 * Collects a run's counts and frame times, one call per tick and per frame, and writes the
 * requested files when Finish is called.
 */
#include "app/scenario/RunCapture.h"

namespace scenario {

// `from` is moved away first, so the other members are set up from `settings`, which the class
// declares ahead of them.
RunCapture::RunCapture(Settings from, app::PointerFeed& pointers)
    : settings(std::move(from)),
      log(settings.scripted || !settings.tracePath.empty()),
      input(pointers, settings.recordPath.empty() ? nullptr : &recording),
      trace(settings.wallClock) {
    recording.scene = settings.scene;
    recording.seed = settings.seed;
    recording.fixedDt = settings.fixedDt;
    recording.adOverlay = settings.adOverlay;
}

void RunCapture::Attach() {
    levels.emplace();
}

void RunCapture::EndTick() {
    ++recording.ticks;
    trace.AddTick();
}

void RunCapture::EndFrame(double frameDelta, double wallMilliseconds) {
    ++recording.frames;
    if (!recording.fixedDt) {
        recording.frameDeltas.push_back(frameDelta);
    }
    trace.AddFrame(wallMilliseconds);
}

bool RunCapture::Finish() {
    bool written = true;
    if (!settings.tracePath.empty()) {
        const TraceWriter::Run run{settings.scene, settings.seed, settings.fixedDt};
        written = trace.Write(settings.tracePath, run, log, levels ? &*levels : nullptr);
    }
    if (!settings.recordPath.empty()) {
        // Save stands left of && so that a failed trace does not skip it.
        written = recording.Save(settings.recordPath) && written;
    }
    return written;
}

}  // namespace scenario
