#include "app/run/FrameLoop.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/run/TransformHash.h"
#include "content/overlay/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDefaultDt = 1.0 / 60.0;
// Without --frames or --seconds a headless run shows a short stretch and ends by itself.
constexpr double kDefaultHeadlessSeconds = 10.0;
// A script, a recording, the bot or the player decides when its run ends.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// A replay runs at the display rate it was made at unless another is asked for: it plays the
// same ticks at any.
std::optional<double> FixedDelta(const RunOptions& run, FrameLoop::Pace pace,
                                 const std::optional<scenario::Recording>& replay) {
    if (run.fixedDt || replay) {
        return run.fixedDt;
    }
    if (pace == FrameLoop::Pace::Stepped) {
        return kDefaultDt;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<FrameLoop> FrameLoop::Create(const RunOptions& options, Pace pace, int& exitCode) {
    RunOptions run = options;
    Inputs inputs;
    if (!ReadInputs(run, inputs)) {
        exitCode = kBadInput;
        return nullptr;
    }
    // Uses new because the constructor is private and out of make_unique's reach.
    std::unique_ptr<FrameLoop> loop(new FrameLoop(std::move(run), std::move(inputs), pace));
    if (!loop->session.Started()) {
        exitCode = kFailed;
        return nullptr;
    }
    exitCode = 0;
    return loop;
}

bool FrameLoop::ReadInputs(RunOptions& run, Inputs& inputs) {
    if (!Session::ReadScript(run, inputs.script)) {
        return false;
    }
    if (!run.replayPath.empty()) {
        std::string error;
        inputs.replay = scenario::Recording::Load(run.replayPath, error);
        if (!inputs.replay) {
            std::fprintf(stderr, "chamber-run: recording '%s': %s\n", run.replayPath.c_str(),
                         error.c_str());
            return false;
        }
        const std::vector<std::string> names = Session::SceneNames();
        if (std::find(names.begin(), names.end(), inputs.replay->scene) == names.end()) {
            std::fprintf(stderr, "chamber-run: recording '%s': there is no scene '%s'\n",
                         run.replayPath.c_str(), inputs.replay->scene.c_str());
            return false;
        }
        run.scene = inputs.replay->scene;
        run.seed = inputs.replay->seed;
        if (!run.fixedDt) {
            run.fixedDt = inputs.replay->fixedDt;
        }
        run.frames.reset();
        run.seconds.reset();
    }
    if (run.scene.empty()) {
        run.scene = Session::DefaultScene();
    }
    return true;
}

FrameLoop::FrameLoop(RunOptions options, Inputs read, Pace pace)
    : run(std::move(options)),
      inputs(std::move(read)),
      pace(pace),
      fixedDt(FixedDelta(run, pace, inputs.replay)),
      capture(CaptureSettings(), pointers),
      session(run) {
    if (!session.Started()) {
        return;
    }
    capture.Attach();
    if (pace == Pace::Stepped) {
        engine::Screen::SetSize(run.width, run.height);
    }
    if (CaptureSettings().adOverlay) {
        content::AdOverlay::Build();
    }
    if (inputs.replay) {
        driver = &replayer.emplace(*inputs.replay, capture.Input());
    } else if (inputs.script) {
        driver = &steps.emplace(*inputs.script, engine::Time::tickDeltaTime, capture.Input(),
                                capture.Log(), capture.Levels());
    } else if (run.autoplay) {
        if (!run.levelLogPath.empty() && !report.emplace(run.levelLogPath).Ok()) {
            std::fprintf(stderr, "chamber-run: cannot write the level log '%s'\n",
                         run.levelLogPath.c_str());
        }
        const bot::AutoPlayer::Settings bot{run.botSkill, run.seed.value_or(1),
                                            report ? &*report : nullptr};
        driver = &player.emplace(run.levels, pointers, capture.Levels(), bot);
    }
    if (run.stats) {
        stats.emplace();
    }
    if (run.hash || run.hashEachTick) {
        hash = &session.World().Module<TransformHash>();
        if (run.hashEachTick) {
            hash->KeepEachTick();
        }
    }
    if (driver) {
        defaultSeconds = kNoEnd;
    } else if (pace == Pace::Stepped) {
        defaultSeconds = kDefaultHeadlessSeconds;
    } else {
        // With a screenshot asked for and no end given, a shown run ends once the shot is taken.
        defaultSeconds = run.screenshotPath.empty() ? kNoEnd : run.screenshotAt;
    }
}

FrameLoop::~FrameLoop() = default;

// The constructor calls this while members are still being initialised, so it may read only run,
// inputs, pace and fixedDt, which are declared before capture.
scenario::RunCapture::Settings FrameLoop::CaptureSettings() const {
    scenario::RunCapture::Settings settings;
    settings.tracePath = run.tracePath;
    settings.recordPath = run.recordPath;
    settings.wallClock = run.stats;
    settings.scene = run.scene;
    settings.seed = run.seed.value_or(1);
    // Empty for a shown run at real time: the recording keeps its frame times one by one.
    settings.fixedDt = fixedDt;
    // A person may be watching a shown run, so its ads draw and can be closed; a replay
    // rebuilds the overlay its recording had.
    settings.adOverlay = inputs.replay ? inputs.replay->adOverlay : pace == Pace::RealTime;
    settings.scripted = inputs.script.has_value();
    return settings;
}

bool FrameLoop::RunFrame() {
    if (over) {
        return false;
    }
    const Clock::time_point begin = Clock::now();
    if (stopRequested || session.ShouldStop(frames, seconds, defaultSeconds)) {
        over = true;
        return false;
    }
    // What the platform gathered since the last frame reaches the game in the next tick.
    capture.BeginTick(ticks);
    if (presenter) {
        presenter->PollEvents();
    }
    const double delta = NextDelta(begin);
    engine::World& world = session.World();
    if (!RunTicks(world.BeginFrame(delta))) {
        return false;
    }
    world.EndFrame();
    seconds += delta;
    if (presenter) {
        presenter->Present({frames, seconds, previousMilliseconds});
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    if (stats) {
        stats->Add(milliseconds);
    }
    capture.EndFrame(delta, milliseconds);
    previousMilliseconds = milliseconds;
    ++frames;
    return true;
}

bool FrameLoop::RunTicks(int due) {
    for (int i = 0; i < due; ++i) {
        capture.BeginTick(ticks);
        if (driver) {
            driver->BeforeTick(ticks);
            if (driver->Done(ticks)) {
                over = true;
                return i > 0;
            }
        }
        session.World().Tick();
        capture.EndTick();
        ++ticks;
    }
    return true;
}

double FrameLoop::NextDelta(Clock::time_point begin) {
    if (fixedDt) {
        return *fixedDt;
    }
    if (inputs.replay) {
        // Past its recorded frames (a replay at another rate): on at the default rate.
        return frames < inputs.replay->frames ? inputs.replay->FrameDelta(frames) : kDefaultDt;
    }
    // Real time: what passed since the previous frame began; the first frame takes a nominal
    // one, as nothing came before it to measure.
    const double delta =
        previousBegin ? std::chrono::duration<double>(begin - *previousBegin).count() : kDefaultDt;
    previousBegin = begin;
    return delta;
}

void FrameLoop::Run() {
    while (RunFrame()) {
    }
}

int FrameLoop::Finish() {
    std::printf("%s\n", session.Summary().c_str());
    if (player) {
        player->Finish();
        std::printf("%s\n", player->Summary().c_str());
    }
    if (stats && frames > 0) {
        const std::string note = presenter ? presenter->StatsNote(frames) : std::string();
        std::printf("Frame time: %s, ticks %d, dropped ticks %lld%s\n", stats->Describe().c_str(),
                    ticks, session.World().DroppedTicks(), note.c_str());
    }
    if (hash) {
        for (std::size_t tick = 0; tick < hash->EachTick().size(); ++tick) {
            std::printf("tick %zu %016llx\n", tick,
                        static_cast<unsigned long long>(hash->EachTick()[tick]));
        }
        std::printf("Determinism: %s\n", hash->Describe().c_str());
    }
    int code = capture.Finish() && (!report || report->Ok()) ? 0 : kFailed;
    if (steps) {
        steps->ReportUnfinished();
        for (const std::string& failure : steps->Failures()) {
            std::printf("FAIL %s\n", failure.c_str());
        }
        code = steps->Failures().empty() ? code : kFailed;
    }
    if (!session.SaveProgress()) {
        std::fprintf(stderr, "chamber-run: this run's progress could not be saved (see above)\n");
        code = code == 0 ? kFailed : code;
    }
    return code;
}

}  // namespace app
