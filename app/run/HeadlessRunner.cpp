#include "app/run/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "app/bot/AutoPlayer.h"
#include "app/run/Session.h"
#include "app/scenario/Recording.h"
#include "app/scenario/Replayer.h"
#include "app/scenario/RunCapture.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScriptParser.h"
#include "content/overlay/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/time/FrameStats.h"
#include "engine/ui/Screen.h"

namespace app {

namespace {

constexpr double kDefaultDt = 1.0 / 60.0;
// Without --frames or --seconds a headless run shows a short stretch and ends by itself.
constexpr double kDefaultSeconds = 10.0;
// A script or a recording decides when its run ends.
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// The script and the recording, read before anything starts, and the settings they decide.
struct Inputs {
    std::optional<scenario::Script> script;
    std::optional<scenario::Recording> replay;
};

bool ReadInputs(RunOptions& run, Inputs& inputs) {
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
        run.scene = inputs.replay->scene;
        run.seed = inputs.replay->seed;
        run.fixedDt = inputs.replay->fixedDt;
        run.frames.reset();
        run.seconds.reset();
    }
    if (run.scene.empty()) {
        run.scene = Session::DefaultScene();
    }
    return true;
}

scenario::RunCapture::Settings CaptureSettings(const RunOptions& run, const Inputs& inputs) {
    scenario::RunCapture::Settings settings;
    settings.tracePath = run.tracePath;
    settings.recordPath = run.recordPath;
    settings.wallClock = run.stats;
    settings.scene = run.scene;
    settings.seed = run.seed.value_or(1);
    settings.fixedDt = inputs.replay ? inputs.replay->fixedDt : run.fixedDt.value_or(kDefaultDt);
    settings.adOverlay = inputs.replay && inputs.replay->adOverlay;
    settings.scripted = inputs.script.has_value();
    return settings;
}

double FrameDelta(const Inputs& inputs, double dt, int frame) {
    return inputs.replay ? inputs.replay->FrameDelta(frame) : dt;
}

// Steps frames until the script or the recording is done, or the run's limits are reached.
void StepFrames(Session& session, scenario::RunCapture& capture, scenario::FrameDriver* feeder,
                const Inputs& inputs, double dt, engine::FrameStats* stats,
                const HeadlessRunner::FrameObserver& observer) {
    double seconds = 0.0;
    const double defaultSeconds = feeder ? kNoEnd : kDefaultSeconds;
    for (int frame = 0;; ++frame) {
        capture.BeginFrame(frame);
        if (feeder) {
            feeder->BeforeFrame(frame);
        }
        if ((feeder && feeder->Done(frame)) || session.ShouldStop(frame, seconds, defaultSeconds)) {
            return;
        }
        const double delta = FrameDelta(inputs, dt, frame);
        const auto begin = std::chrono::steady_clock::now();
        session.World().Step(delta);
        const auto end = std::chrono::steady_clock::now();
        const double milliseconds = std::chrono::duration<double, std::milli>(end - begin).count();
        if (stats) {
            stats->Add(milliseconds);
        }
        capture.EndFrame(delta, milliseconds);
        if (observer) {
            observer(frame, milliseconds);
        }
        seconds += delta;
    }
}

// The exit code, after one line per failure of the script.
int Report(scenario::ScenarioRunner* steps, bool outputsWritten) {
    int code = outputsWritten ? 0 : HeadlessRunner::kFailed;
    if (steps) {
        steps->ReportUnfinished();
        for (const std::string& failure : steps->Failures()) {
            std::printf("FAIL %s\n", failure.c_str());
        }
        code = steps->Failures().empty() ? code : HeadlessRunner::kFailed;
    }
    return code;
}

}  // namespace

int HeadlessRunner::Run() {
    RunOptions run = options;
    Inputs inputs;
    if (!ReadInputs(run, inputs)) {
        return kBadInput;
    }
    const scenario::RunCapture::Settings settings = CaptureSettings(run, inputs);
    scenario::RunCapture capture(settings);
    Session session(run);
    if (!session.Started()) {
        return 1;
    }
    capture.Attach();
    engine::Screen::SetSize(run.width, run.height);
    if (settings.adOverlay) {
        content::AdOverlay::Build();
    }
    const double dt = settings.fixedDt.value_or(kDefaultDt);
    std::optional<scenario::ScenarioRunner> steps;
    std::optional<scenario::Replayer> replayer;
    std::optional<bot::LevelReport> report;
    std::optional<bot::AutoPlayer> player;
    scenario::FrameDriver* feeder = nullptr;
    if (inputs.replay) {
        feeder = &replayer.emplace(*inputs.replay, capture.Input());
    } else if (inputs.script) {
        feeder =
            &steps.emplace(*inputs.script, dt, capture.Input(), capture.Log(), capture.Levels());
    } else if (run.autoplay) {
        if (!run.levelLogPath.empty() && !report.emplace(run.levelLogPath).Ok()) {
            std::fprintf(stderr, "chamber-run: cannot write the level log '%s'\n",
                         run.levelLogPath.c_str());
            return kFailed;
        }
        const bot::AutoPlayer::Settings bot{run.botSkill, run.seed.value_or(1),
                                            report ? &*report : nullptr};
        feeder = &player.emplace(run.levels, capture.Input(), capture.Levels(), bot);
    }
    // Only kept when asked for: a sample a frame adds up over a long run.
    std::optional<engine::FrameStats> stats;
    if (options.stats) {
        stats.emplace();
    }
    StepFrames(session, capture, feeder, inputs, dt, stats ? &*stats : nullptr, observer);
    std::printf("%s\n", session.Summary().c_str());
    if (player) {
        player->Finish();
        std::printf("%s\n", player->Summary().c_str());
    }
    if (stats) {
        std::printf("Frame time: %s\n", stats->Describe().c_str());
    }
    const bool written = capture.Finish();
    return Report(steps ? &*steps : nullptr, written);
}

}  // namespace app
