/*
 * Keeps each revenue record in memory and, after WriteTo, appends it to a file as well. Records
 * tracked before WriteTo stay in memory only.
 */
#include "sdk/attribution/OfflineAttribution.h"

#include <nlohmann/json.hpp>

#include "sdk/core/JsonLinesFile.h"

namespace sdk {

OfflineAttribution::OfflineAttribution() = default;
// Defined here because unique_ptr needs the complete JsonLinesFile type to delete it.
OfflineAttribution::~OfflineAttribution() = default;

void OfflineAttribution::TrackAdRevenue(const AdRevenue& record) {
    records.push_back(record);
    if (file) {
        const nlohmann::ordered_json line = {
            {"source", record.source},     {"revenue", record.revenue},
            {"currency", record.currency}, {"network", record.network},
            {"unit", record.unit},         {"placement", record.placement},
        };
        file->Append(line.dump());
    }
}

void OfflineAttribution::WriteTo(const std::filesystem::path& path) {
    file = std::make_unique<JsonLinesFile>(path);
}

}  // namespace sdk
