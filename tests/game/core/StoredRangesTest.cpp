/*
 * Checks that `StoredRanges::Check` brings stored numbers back into their ranges, reports each
 * change, and keeps a copy of the file it came from. The first test feeds single values through
 * stores held in memory. The second uses a real file in a temporary folder, because the copy is
 * made beside it.
 */
#include "game/core/StoredRanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"
#include "engine/io/PreferenceStore.h"
#include "tests/engine/io/ScopedTempDir.h"

using namespace engine;

namespace {

// Hand-edited saves: each value out of its range comes back to the nearest end of it, with
// one line naming the key, what it was and what it became; values in range are untouched.
TEST(StoredRangesTest, OutOfRangeValuesComeBackToTheNearestEndWithALine) {
    // The alternative held by `stored` decides whether the key is written as an integer or a
    // float. `reported` is a fragment of the expected line, so some cases check the whole wording
    // and others just the value.
    struct Case {
        const char* key;
        PreferenceStore::Value stored;
        PreferenceStore::Value expected;
        const char* reported;
    };
    const Case cases[] = {
        {"Level", 0, 1, "\"Level\" is 0, outside 1 to 1000000; it becomes 1"},
        {"Level", -5, 1, "is -5"},
        {"Level", INT_MIN, 1, "is -2147483648"},
        {"Level", INT_MAX, 1'000'000, "is 2147483647, outside 1 to 1000000; it becomes 1000000"},
        {"Power.Process", INT_MAX, 10'000, "\"Power.Process\" is 2147483647"},
        {"Upgrade.Process", -3, 0, "\"Upgrade.Process\" is -3"},
        {"Ticket", INT_MIN, 0, "\"Ticket\" is -2147483648"},
        {"Gun.Id", -2, 0, "\"Gun.Id\" is -2"},
        {"Capacity", 3e38f, 100.f, "\"Capacity\" is 3E+38"},
        {"Music.Volume", 7.f, 1.f, "\"Music.Volume\" is 7"},
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.reported);
        PreferenceStore store;
        // A bystander in every case: -1 is within range for this key, so it must keep its value
        // and add no line of its own.
        store.SetInt("Glove.Id", -1);
        std::visit(
            [&](auto value) {
                if constexpr (std::is_same_v<decltype(value), int>) {
                    store.SetInt(c.key, value);
                } else {
                    store.SetFloat(c.key, value);
                }
            },
            c.stored);
        // Starts after the writes and anew for each case, so the count below covers this one
        // check.
        LogCapture log;
        StoredRanges::Check(store);
        // Compares the type as well as the value: an integer entry must not come back as a float.
        EXPECT_EQ(store.Entries().at(c.key), c.expected);
        EXPECT_EQ(store.GetInt("Glove.Id"), -1);
        // Has to stop the test on failure, since the message of the next check reads the first
        // line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reported)) << log.Lines()[0].text;
    }
    Log::SetConsoleEnabled(true);
}

// A value changed here is one the player's file held: the file as read is kept aside first.
TEST(StoredRangesTest, TheFileAsReadIsKeptBeforeAValueChanges) {
    ScopedTempDir folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    const std::string original = R"({"version": 1, "ints": {"Level": 0}, "floats": {}})";
    ScopedTempDir::Write(file, original);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    {
        PreferenceStore store(file);
        StoredRanges::Check(store);
        EXPECT_EQ(store.GetInt("Level"), 1);
    }
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it becomes 1; the file as read is kept as"));
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // The rest of the copy's name is not fixed here, so the prefix identifies it.
        if (entry.path().filename().string().starts_with("prefs.json.damaged-")) {
            copies.push_back(ScopedTempDir::Read(entry.path()));
        }
    }
    // One comparison covers both rules: exactly one copy, with the text unchanged.
    EXPECT_EQ(copies, std::vector<std::string>{original});
}

}  // namespace
