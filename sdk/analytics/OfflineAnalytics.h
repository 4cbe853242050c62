#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsSdk.h"

namespace sdk {

class JsonLinesFile;

// Analytics without a backend: events go to an in-memory list and, once a file is given, to a
// JSON-lines file. Events logged while collection is switched off are dropped, as the real
// service would drop them.
class OfflineAnalytics : public AnalyticsSdk {
public:
    struct Record {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        int frame = 0;
        double time = 0.0;
    };

    explicit OfflineAnalytics(std::vector<std::string> missingDependencies = {});
    ~OfflineAnalytics() override;
    OfflineAnalytics(const OfflineAnalytics&) = delete;
    OfflineAnalytics& operator=(const OfflineAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(DependencyCallback onComplete) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    // What the next dependency check reports as missing.
    void SetMissingDependencies(std::vector<std::string> names) { missing = std::move(names); }
    // Blocks until a running dependency check has called back.
    void WaitForDependencyCheck();
    bool CollectionEnabled() const { return collectionEnabled; }

    const std::vector<Record>& Records() const { return records; }
    std::vector<std::string> EventNames() const;
    int DroppedCount() const { return dropped; }
    void Clear() { records.clear(); }
    // Appends every later event to `file` as one JSON object per line.
    void WriteTo(const std::filesystem::path& file);

private:
    std::vector<std::string> missing;
    std::thread checker;
    std::atomic<bool> collectionEnabled{true};
    std::vector<Record> records;
    int dropped = 0;
    std::unique_ptr<JsonLinesFile> file;
};

}  // namespace sdk
