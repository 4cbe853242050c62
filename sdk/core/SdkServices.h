#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/WorldModule.h"
#include "sdk/ads/ShownAd.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {

class AdMediation;
class AppOpenAd;
class AnalyticsSdk;
class AttributionSdk;
class SocialSdk;
class OfflineAdMediation;
class OfflineAppOpenAd;
class OfflineAnalytics;
class OfflineAttribution;
class OfflineSocial;

// Where the game finds the outside services: one of each per world, bound here to the offline
// stand-ins and made from the settings file on first use. The game calls the interfaces; tests,
// scenario scripts, the bot and the desktop overlay reach the stand-ins' switches and records
// through the Offline accessors.
class SdkServices : public engine::WorldModule {
public:
    SdkServices();
    explicit SdkServices(SdkSettings settings);
    ~SdkServices() override;

    static SdkServices& Current();

    const SdkSettings& Settings() const { return settings; }

    AdMediation& Ads();
    AppOpenAd& AppOpen();
    AnalyticsSdk& Analytics();
    SocialSdk& Social();
    AttributionSdk& Attribution();

    OfflineAdMediation& OfflineAds() { return *ads; }
    OfflineAppOpenAd& OfflineAppOpen() { return *appOpen; }
    OfflineAnalytics& OfflineAnalyticsSink() { return *analytics; }
    OfflineSocial& OfflineSocialPlatform() { return *social; }
    OfflineAttribution& OfflineAttributionSink() { return *attribution; }
    // The interstitial, rewarded video or app-open ad that covers the screen, if one does.
    std::optional<ShownAd> FullScreenAd() const;

    // Analytics events and revenue records from now on also go to analytics.jsonl and
    // attribution.jsonl in `folder` (the runner passes the save file's folder).
    void WriteRecordsTo(const std::filesystem::path& folder);

private:
    SdkSettings settings;
    std::unique_ptr<OfflineAdMediation> ads;
    std::unique_ptr<OfflineAppOpenAd> appOpen;
    std::unique_ptr<OfflineAnalytics> analytics;
    std::unique_ptr<OfflineSocial> social;
    std::unique_ptr<OfflineAttribution> attribution;
};

}  // namespace sdk
