/*
 * Gathers a run's trace in two stages. AddTick and AddFrame only keep counts and, if asked, frame
 * times while the run goes on; Write then joins them with the log and levels it is handed and with
 * what it reads at that moment from engine::Time and the current World. Write must therefore come
 * while that World is still current. The JSON is ordered, so keys appear in the file in the order
 * they are inserted here.
 */
#include "app/scenario/TraceWriter.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

namespace scenario {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson Analytics() {
    OrderedJson events = OrderedJson::array();
    auto* services = engine::World::Current().FindModule<sdk::SdkServices>();
    if (!services) {
        return events;
    }
    for (const auto& record : services->OfflineAnalyticsSink().Records()) {
        OrderedJson parameters = OrderedJson::object();
        for (const sdk::AnalyticsParameter& parameter : record.parameters) {
            // Whichever type the variant holds picks the JSON type, so a number is not turned into
            // text. Names become keys: if one event repeats a name, the last value stays.
            std::visit([&](const auto& value) { parameters[parameter.name] = value; },
                       parameter.value);
        }
        events.push_back({{"event", record.name},
                          {"frame", record.frame},
                          {"time", record.time},
                          {"parameters", std::move(parameters)}});
    }
    return events;
}

OrderedJson LogLines(const LogRecorder& log) {
    OrderedJson lines = OrderedJson::array();
    for (const LogRecorder::Line& line : log.Lines()) {
        // Each inner pair starts with a string, so nlohmann reads the braces as an object, not as
        // an array of arrays.
        lines.push_back({{"frame", line.frame},
                         {"level", LogRecorder::LevelName(line.level)},
                         {"text", line.text}});
    }
    return lines;
}

OrderedJson Levels(const LevelListener* listener) {
    OrderedJson levels = OrderedJson::array();
    if (!listener) {
        return levels;
    }
    for (const LevelListener::Level& level : listener->Levels()) {
        levels.push_back({{"frame", level.frame},
                          {"time", level.time},
                          {"outcome", LevelListener::OutcomeName(level.outcome)}});
    }
    return levels;
}

// Split by type as in the save file, so 1 and 1.0 stay apart.
OrderedJson StoredValues() {
    OrderedJson ints = OrderedJson::object();
    OrderedJson floats = OrderedJson::object();
    for (const auto& [key, value] : engine::World::Current().Prefs().Entries()) {
        // Whatever is not an int must be a float: with a third type in the variant, std::get below
        // would throw. Floats widen to double, so 0.1f is written as roughly 0.100000001.
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else {
            floats[key] = std::get<float>(value);
        }
    }
    return {{"ints", std::move(ints)}, {"floats", std::move(floats)}};
}

}  // namespace

void TraceWriter::AddTick() {
    ++ticks;
    // Paused ticks are counted in `ticks` too: 100 ticks, 10 of them with a zero delta, give 100
    // and 10.
    pausedTicks += engine::Time::deltaTime == 0.f ? 1 : 0;
}

void TraceWriter::AddFrame(double wallMilliseconds) {
    ++frames;
    if (wallClock) {
        stats.Add(wallMilliseconds);
    }
}

bool TraceWriter::Write(const std::filesystem::path& file, const Run& run, const LogRecorder& log,
                        const LevelListener* levels) const {
    OrderedJson trace = {
        {"run",
         {{"scene", run.scene},
          {"seed", run.seed},
          {"fixedDt", run.fixedDt ? OrderedJson(*run.fixedDt) : OrderedJson(nullptr)}}},
        {"frames",
         {{"count", frames},
          {"ticks", ticks},
          {"paused", pausedTicks},
          {"gameSeconds", engine::Time::timeAsDouble},
          {"realSeconds", engine::Time::unscaledTimeAsDouble}}},
        {"analytics", Analytics()},
        {"log", LogLines(log)},
        {"levels", Levels(levels)},
        {"prefs", StoredValues()},
    };
    // Without wall-clock times the key is absent, not null.
    if (wallClock) {
        const engine::FrameStats::Summary summary = stats.Summarise();
        trace["wallClock"] = {{"medianMs", summary.median},
                              {"p95Ms", summary.p95},
                              {"p99Ms", summary.p99},
                              {"maxMs", summary.max},
                              {"meanMs", summary.mean}};
    }
    // Binary mode keeps each line end a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Log lines quote files and flags as they came, so bytes that are not UTF-8 are replaced
    // rather than allowed to stop the trace.
    out << trace.dump(2, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
    // A failed open or write leaves the stream in a failed state, and flushing pushes out buffered
    // bytes first, so this one check covers them all.
    if (!out.flush()) {
        engine::Log::Error("Trace: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

}  // namespace scenario
