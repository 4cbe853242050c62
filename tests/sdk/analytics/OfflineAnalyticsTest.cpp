/*
 * Checks the offline analytics through its in-memory records, its JSON lines file and the captured
 * log. LogEvent keeps an event in memory and, once WriteTo has named a file, also adds it there as
 * one JSON object per line. The dependency check is separate: it reports through a callback on
 * another thread, which the test has to wait for.
 */
#include "sdk/analytics/OfflineAnalytics.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/engine/io/ScopedTempDir.h"
#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

class OfflineAnalyticsTest : public SdkTestWorld {
protected:
    // Parses each line on its own. A line that is not valid JSON makes parse throw, which fails
    // the test.
    std::vector<nlohmann::json> FileLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::istringstream text(engine::ScopedTempDir::Read(file));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    engine::ScopedTempDir dir;
    // Declared after dir and so destroyed before it, while the folder that holds its file is still
    // there.
    OfflineAnalytics analytics;
};

TEST_F(OfflineAnalyticsTest, DependencyCheckCompletesOnAWorkerThread) {
    struct Case {
        std::vector<std::string> missing;
        bool allReady;
        std::string text;
    };
    const Case cases[] = {
        {{}, true, "Available"},
        {{"play-services", "gms"}, false, "UnavailableMissing: play-services, gms"},
    };
    for (const Case& c : cases) {
        analytics.SetMissingDependencies(c.missing);
        std::thread::id completedOn;
        DependencyStatus status;
        analytics.CheckAndFixDependenciesAsync([&](const DependencyStatus& result) {
            completedOn = std::this_thread::get_id();
            status = result;
        });
        // The callback writes to local variables from another thread, so the wait has to come
        // before they are read or go out of scope.
        analytics.WaitForDependencyCheck();
        // A default id belongs to no thread. This check shows that the callback ran, and the next
        // one that it did not run on the test's own thread.
        EXPECT_NE(completedOn, std::thread::id());
        EXPECT_NE(completedOn, std::this_thread::get_id());
        EXPECT_EQ(status.AllReady(), c.allReady);
        EXPECT_EQ(status.ToString(), c.text);
    }
}

TEST_F(OfflineAnalyticsTest, EventsGoToTheSinkAndToAJsonLinesFile) {
    // Logged before a file is set, so it is kept in memory only: three names are expected below
    // but just two lines in the file.
    analytics.LogEvent("before_file");
    // The saves folder does not exist yet and has to be created along with the file.
    const auto file = dir.Path() / "saves" / "analytics.jsonl";
    analytics.WriteTo(file);
    world.Step(1.0 / 60.0);
    analytics.LogEvent("Play_Level_01");
    analytics.LogEvent("ad_impression", {{"ad_source", std::string("net")}, {"value", 0.5}});

    ASSERT_EQ(analytics.EventNames(),
              (std::vector<std::string>{"before_file", "Play_Level_01", "ad_impression"}));
    ASSERT_EQ(analytics.Records()[2].parameters.size(), 2u);
    EXPECT_EQ(std::get<double>(analytics.Records()[2].parameters[1].value), 0.5);

    const std::vector<nlohmann::json> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Play_Level_01");
    EXPECT_EQ(lines[0]["frame"], 1);
    // An event without parameters leaves the key out instead of writing an empty object.
    EXPECT_FALSE(lines[0].contains("parameters"));
    EXPECT_EQ(lines[1]["parameters"]["ad_source"], "net");
    EXPECT_EQ(lines[1]["parameters"]["value"], 0.5);
    EXPECT_EQ(lines[1]["parameters"].begin().key(), "ad_source");
}

TEST_F(OfflineAnalyticsTest, CollectionSwitchedOffDropsEvents) {
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("kept");
    // Events logged while collection is off are counted but not held back for later, so switching
    // it on again does not bring them back.
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"kept"});
    EXPECT_EQ(analytics.DroppedCount(), 1);
}

TEST_F(OfflineAnalyticsTest, UnwritableFileIsReportedOnceAndEventsStayInMemory) {
    // A folder where the file should be cannot be opened as a file.
    std::filesystem::create_directories(dir.Path() / "analytics.jsonl");
    analytics.WriteTo(dir.Path() / "analytics.jsonl");
    analytics.LogEvent("one");
    analytics.LogEvent("two");
    // Two events were logged but only one warning is expected, so a failing file does not fill the
    // log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "analytics.jsonl"));
    EXPECT_EQ(analytics.EventNames().size(), 2u);
}

}  // namespace
}  // namespace sdk
