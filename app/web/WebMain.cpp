#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/run/RunOptions.h"
#include "app/scenario/SceneQuery.h"
#include "app/web/WebRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/FrameStats.h"
#include "engine/time/Time.h"

namespace {

// The few settings a page can pass (from its address, see web/index.html); anything else is
// reported and left out, so a mistyped address still plays.
app::RunOptions ParseArguments(int argc, char** argv) {
    app::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (name == "--debug") {
            options.debug = true;
        } else if (name == "--stats") {
            options.stats = true;
        } else if (name == "--hash") {
            options.hash = true;
        } else if (name == "--hash-ticks") {
            options.hashEachTick = true;
        } else if (value && name == "--replay") {
            options.replayPath = argv[++i];
        } else if (value && name == "--script") {
            options.scriptPath = argv[++i];
        } else if (value && name == "--scene") {
            options.scene = argv[++i];
        } else if (value && name == "--fixed-dt") {
            const double dt = std::strtod(argv[++i], nullptr);
            if (dt >= 0.0001 && dt <= 0.1) {
                options.fixedDt = dt;
            }
        } else if (value && name == "--seed") {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (value && name == "--log-level" && app::ConsoleLevelNamed(value)) {
            engine::Log::SetConsoleLevel(*app::ConsoleLevelNamed(argv[++i]));
        } else if (value && name == "--steps-per-frame") {
            options.stepsPerFrame = std::max(1, std::min(16, std::atoi(argv[++i])));
        } else {
            std::fprintf(stderr, "chamber-run: '%s' is not a setting of the web page; ignored\n",
                         argv[i]);
        }
    }
    return options;
}

std::unique_ptr<app::WebRunner> runner;

void AnimationFrame() {
    if (!runner->AnimationFrame()) {
        // The run is over (its script done); the page keeps the last frame.
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// What the page, its tests and its benchmark ask the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE int ChamberObjectActive(const char* name) {
    const engine::GameObject* object = scenario::SceneQuery::Find(name);
    return object && object->ActiveInHierarchy() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int ChamberApplicationPaused() {
    return engine::World::HasCurrent() && engine::World::Current().ApplicationPaused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double ChamberGameSeconds() {
    return engine::Time::unscaledTimeAsDouble;
}

EMSCRIPTEN_KEEPALIVE double ChamberRenderScale() {
    return runner->RenderScale();
}

// 0: frames counted, 1: median, 2: p99 (milliseconds).
EMSCRIPTEN_KEEPALIVE double ChamberFrameStat(int which) {
    const engine::FrameStats& stats = runner->Stats();
    const engine::FrameStats::Summary summary = stats.Summarise();
    const double figures[] = {static_cast<double>(stats.Count()), summary.median, summary.p99};
    return which >= 0 && which < 3 ? figures[which] : 0.0;
}

EMSCRIPTEN_KEEPALIVE void ChamberResetFrameStats() {
    runner->ResetStats();
}
}

int main(int argc, char** argv) {
    runner = std::make_unique<app::WebRunner>(ParseArguments(argc, argv));
    if (!runner->Start()) {
        return 1;
    }
    // Frames follow the browser's display; main returns and the page keeps the game running.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    return 0;
}
