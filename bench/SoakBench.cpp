// Plays hundreds of levels in a row without a window, as the autoplay bot does, and reports what
// a long session does to the process: resident memory once the game is up and at the end, the
// error lines logged, and the frame time.
//
//   soak-bench [LEVELS]        (300 unless told)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/run/FrameLoop.h"
#include "app/run/RunOptions.h"
#include "engine/io/Log.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// The baseline is taken 10 s in: the game scene is up and the first level about to start, so
// what grows after it is what the levels leave behind.
constexpr int kBaselineFrame = 600;
constexpr int kSampleEvery = 60;
constexpr std::size_t kErrorsShown = 5;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Counts what the game logged; the console stays quiet, or the soak's report drowns in it.
struct LogTally {
    int errors = 0;
    int warnings = 0;
    std::vector<std::string> firstErrors;

    void Hear(engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) {
            ++warnings;
        } else if (level == engine::LogLevel::Error) {
            if (firstErrors.size() < kErrorsShown) {
                firstErrors.emplace_back(text);
            }
            ++errors;
        }
    }
};

struct MemoryWatch {
    double baseline = 0.0;
    double peak = 0.0;

    void Sample(int frame) {
        if (frame % kSampleEvery != 0 && frame != kBaselineFrame) {
            return;
        }
        const double now = ResidentMegabytes();
        peak = std::max(peak, now);
        if (frame == kBaselineFrame) {
            baseline = now;
        }
    }
};

int ParseLevels(int argc, char** argv) {
    if (argc < 2) {
        return 300;
    }
    char* end = nullptr;
    const long levels = std::strtol(argv[1], &end, 10);
    if (argc > 2 || *end != '\0' || levels < 1 || levels > 100000) {
        return -1;
    }
    return static_cast<int>(levels);
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = ParseLevels(argc, argv);
    if (levels < 0) {
        std::fprintf(stderr,
                     "usage: soak-bench [LEVELS]   (a whole number from 1; 300 unless told)\n");
        return 2;
    }
    app::RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = levels;
    options.fixedDt = kDt;
    options.seed = 1;
    // The runner keeps the frame times and prints their figures at the end.
    options.stats = true;

    LogTally tally;
    engine::Log::SetConsoleEnabled(false);
    const engine::Log::ListenerId listener = engine::Log::AddListener(
        [&tally](engine::LogLevel level, std::string_view text) { tally.Hear(level, text); });

    MemoryWatch memory;
    const auto begin = std::chrono::steady_clock::now();
    int code = 0;
    std::unique_ptr<app::FrameLoop> loop =
        app::FrameLoop::Create(options, app::FrameLoop::Pace::Stepped, code);
    std::size_t frames = 0;
    if (loop) {
        while (loop->RunFrame()) {
            memory.Sample(static_cast<int>(frames++));
        }
        code = loop->Finish();
        loop.reset();
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const double end = ResidentMegabytes();
    engine::Log::RemoveListener(listener);

    // The runner keeps one sample a frame for its frame-time figures.
    const double samplesMegabytes =
        static_cast<double>(frames * sizeof(double)) / (1024.0 * 1024.0);
    std::printf("Soak: %d levels, %zu frames (%.0f s of game time) in %.1f s\n", levels, frames,
                static_cast<double>(frames) * kDt, wallSeconds);
    std::printf(
        "Resident memory: %.1f MB at 10 s, %.1f MB at the end, peak %.1f MB "
        "(the frame-time samples hold %.1f MB of it)\n",
        memory.baseline, end, std::max(memory.peak, end), samplesMegabytes);
    std::printf("Log: %d error lines, %d warnings\n", tally.errors, tally.warnings);
    for (const std::string& error : tally.firstErrors) {
        std::printf("  error: %s\n", error.c_str());
    }
    return code;
}
