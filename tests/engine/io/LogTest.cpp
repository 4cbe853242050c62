/*
 * Follows a line from Log to its listeners and to LogCapture, which records it for the assertions.
 * The listeners are state shared by the whole program, so each test removes the one it added, and
 * the fixture silences the console while a test runs.
 */
#include "engine/io/Log.h"

#include "engine/io/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LogTest : public testing::Test {
protected:
    LogTest() { Log::SetConsoleEnabled(false); }
    ~LogTest() override { Log::SetConsoleEnabled(true); }
};

TEST_F(LogTest, CaptureRecordsLinesWithTheirLevelsInOrder) {
    LogCapture capture;
    Log::Info("hello world");
    Log::Warning("careful");
    Log::Error("broken thing");

    EXPECT_TRUE(capture.Contains(LogLevel::Info, "world"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "world"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
    const std::vector<LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "careful");

    capture.Clear();
    EXPECT_EQ(capture.Count(LogLevel::Info), 0);
}

TEST_F(LogTest, ListenersHearLinesOnlyWhileRegistered) {
    std::vector<std::string> heard;
    const Log::ListenerId id =
        Log::AddListener([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    {
        LogCapture inner;
        Log::Info("one");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "one"));
    }
    // This capture starts after "one" and outlives the listener, so it holds "two" and "three"
    // while the listener has "one" and "two".
    LogCapture later;
    Log::Info("two");
    Log::RemoveListener(id);
    Log::Info("three");

    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(later.Count(LogLevel::Info), 2);
}

TEST_F(LogTest, ALineLoggedByAListenerDoesNotComeBackToListeners) {
    int calls = 0;
    // The inner warning reaches neither this listener nor the capture. Handing it back to
    // listeners would call this lambda again without end.
    const Log::ListenerId id = Log::AddListener([&](LogLevel, std::string_view) {
        ++calls;
        Log::Warning("from inside a listener");
    });
    LogCapture capture;
    Log::Info("outer");
    Log::RemoveListener(id);

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "outer"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace engine
