#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

class AnalyticsSdk {
public:
    using DependencyCallback = std::function<void(const DependencyStatus&)>;

    virtual ~AnalyticsSdk() = default;

    // The callback runs on a worker thread: it may only touch what is safe from there.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback onComplete) = 0;
    // Thread-safe.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace sdk
