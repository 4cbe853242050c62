/*
 * Checks that ad revenue records are kept in memory in call order and also written to a file as
 * one JSON object per line.
 */
#include "sdk/attribution/OfflineAttribution.h"

#include <nlohmann/json.hpp>

#include "tests/engine/io/ScopedTempDir.h"
#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

class OfflineAttributionTest : public SdkTestWorld {};

TEST_F(OfflineAttributionTest, RevenueRecordsGoToMemoryAndToAJsonLinesFile) {
    engine::ScopedTempDir dir;
    OfflineAttribution attribution;
    attribution.WriteTo(dir.Path() / "attribution.jsonl");
    attribution.TrackAdRevenue({"mediation", 0.015, "USD", "net", "rewarded_video", "Default"});
    attribution.TrackAdRevenue({"mediation", 0.002, "USD", "net", "banner", "DefaultBanner"});

    ASSERT_EQ(attribution.Records().size(), 2u);
    EXPECT_EQ(attribution.Records()[1].unit, "banner");
    const std::string text = engine::ScopedTempDir::Read(dir.Path() / "attribution.jsonl");
    // Comparing parsed JSON leaves key order and number spelling free; the cut at the first
    // newline isolates the first record.
    const auto first = nlohmann::json::parse(text.substr(0, text.find('\n')));
    EXPECT_EQ(first, nlohmann::json::parse(R"({"source": "mediation", "revenue": 0.015,
        "currency": "USD", "network": "net", "unit": "rewarded_video", "placement": "Default"})"));
    // Two newlines for two records means the last line is terminated too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

}  // namespace
}  // namespace sdk
