#include "sdk/core/JsonLinesFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"

namespace sdk {
namespace {

// The records sit beside the save, where anything may stand: a FIFO there must not stop the
// game waiting for a reader.
TEST(JsonLinesFileTest, AFifoInPlaceOfTheRecordsIsRefusedWithoutWaiting) {
    const std::filesystem::path fifo = std::filesystem::path(testing::TempDir()) /
                                       ("chamber-records-" + std::to_string(::getpid()));
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    {
        JsonLinesFile records(fifo);
        records.Append(R"({"event": "level_start"})");
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "it is a FIFO"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove(fifo);
}

}  // namespace
}  // namespace sdk
