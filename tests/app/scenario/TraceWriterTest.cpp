/*
 * Checks the JSON a trace leaves on disk after a short simulated run. Each test sets up the log
 * recorder and the world, steps the world, reports the frames to the trace by hand, then writes a
 * temporary file and parses it back. The recorder comes first because it has to exist before the
 * lines it is expected to hold are logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scenario/LevelListener.h"
#include "app/scenario/LogRecorder.h"
#include "app/scenario/TraceWriter.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/SdkServices.h"

namespace scenario {
namespace {

using namespace engine;

TEST(TraceWriterTest, ListsEventsLogLinesLevelsAndTheStoredValuesWithTheirFrames) {
    LogRecorder log;
    World world;
    LevelListener levels;
    TraceWriter trace(false);
    // A tick a frame, so the times below are whole frames.
    Time::tickDeltaTime = 0.02;
    world.Prefs().SetInt("Coins", 3);
    world.Prefs().SetFloat("Volume", 1.f);
    world.Step(0.02);
    trace.AddTick();
    trace.AddFrame(5.0);
    // Everything from here to the pause falls after one step and one added frame, so the entries
    // carry frame 1 and, where they have a time, 0.02.
    Log::Warning("low fuel");
    sdk::SdkServices::Current().Analytics().LogEvent(
        "level_start", {{"level", 2.0}, {"mode", std::string("normal")}});
    Observer::Instance().Notify(ObserverKey::CompleteGame, ObserverData(false));
    // A zero time scale makes the second frame a paused one: two frames and two ticks, of which
    // one is paused.
    Time::timeScale = 0.f;
    world.Step(0.02);
    trace.AddTick();
    trace.AddFrame(5.0);

    const auto file = std::filesystem::temp_directory_path() / "chamber-trace-test.json";
    ASSERT_TRUE(trace.Write(file, {"Fixture", 5, 0.02}, log, &levels));
    const auto json = nlohmann::json::parse(std::ifstream(file));
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(file);

    EXPECT_EQ(json["run"],
              nlohmann::json::parse(R"({"scene": "Fixture", "seed": 5, "fixedDt": 0.02})"));
    EXPECT_EQ(json["frames"]["count"], 2);
    EXPECT_EQ(json["frames"]["ticks"], 2);
    EXPECT_EQ(json["frames"]["paused"], 1);
    EXPECT_EQ(json["analytics"], nlohmann::json::parse(R"([{"event": "level_start", "frame": 1,
        "time": 0.02, "parameters": {"level": 2.0, "mode": "normal"}}])"));
    // Looks for one line instead of comparing the whole list, so other lines logged during the run
    // do not matter.
    EXPECT_NE(
        std::find(json["log"].begin(), json["log"].end(),
                  nlohmann::json::parse(R"({"frame": 1, "level": "warning", "text": "low fuel"})")),
        json["log"].end())
        << json["log"].dump();
    EXPECT_EQ(json["levels"],
              nlohmann::json::parse(R"([{"frame": 1, "time": 0.02, "outcome": "lost"}])"));
    EXPECT_EQ(json["prefs"]["ints"], nlohmann::json::parse(R"({"Coins": 3})"));
    // The JSON library treats 1 and 1.0 as equal, so the type is checked: a whole-valued float has
    // to come back as a float.
    EXPECT_TRUE(json["prefs"]["floats"]["Volume"].is_number_float());
    EXPECT_FALSE(json.contains("wallClock"));
}

// Log lines quote files as they came: a byte that is not UTF-8 used to stop the whole trace.
TEST(TraceWriterTest, ALogLineThatIsNotUtf8IsWrittenWithTheByteReplaced) {
    LogRecorder log;
    World world;
    TraceWriter trace(false);
    Log::Warning("Levels: \xff\xfe.json: cannot be read");
    world.Step(0.02);
    trace.AddFrame(5.0);

    const auto file = std::filesystem::temp_directory_path() / "chamber-trace-utf8-test.json";
    // With no level listener to report on, null is passed and the write must still succeed.
    ASSERT_TRUE(trace.Write(file, {"Fixture", 5, 0.02}, log, nullptr));
    const auto json = nlohmann::json::parse(std::ifstream(file));
    std::filesystem::remove(file);
    ASSERT_EQ(json["log"].size(), 1u);
    // Each bad byte gets its own U+FFFD (EF BF BD), so two bytes give two marks and the text
    // around them is kept.
    EXPECT_EQ(json["log"][0]["text"], "Levels: \xef\xbf\xbd\xef\xbf\xbd.json: cannot be read");
}

}  // namespace
}  // namespace scenario
