#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "sdk/attribution/AdRevenue.h"
#include "sdk/attribution/AttributionSdk.h"

namespace sdk {

class JsonLinesFile;

// Attribution without a backend: revenue records in memory and, once a file is given, as
// JSON lines.
class OfflineAttribution : public AttributionSdk {
public:
    OfflineAttribution();
    ~OfflineAttribution() override;

    void TrackAdRevenue(const AdRevenue& record) override;

    const std::vector<AdRevenue>& Records() const { return records; }
    void WriteTo(const std::filesystem::path& file);

private:
    std::vector<AdRevenue> records;
    std::unique_ptr<JsonLinesFile> file;
};

}  // namespace sdk
