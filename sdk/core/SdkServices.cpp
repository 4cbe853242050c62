/*
 * Builds the offline services from one SdkSettings and hands them out through their interfaces.
 * Making them needs a current world, because the app-open ad posts its first load to that world's
 * event queue from its constructor.
 */
#include "sdk/core/SdkServices.h"

#include "engine/core/World.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/ads/OfflineAppOpenAd.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/attribution/OfflineAttribution.h"
#include "sdk/social/OfflineSocial.h"

namespace sdk {

SdkServices::SdkServices() : SdkServices(SdkSettings::LoadFromAssets()) {}

// Members are initialised in the order the header declares them. settings has to stay first there,
// because the services are built from it after loaded has been moved from.
SdkServices::SdkServices(SdkSettings loaded)
    : settings(std::move(loaded)),
      ads(std::make_unique<OfflineAdMediation>(settings.offlineAds)),
      appOpen(std::make_unique<OfflineAppOpenAd>(settings.appOpenAd)),
      analytics(std::make_unique<OfflineAnalytics>(settings.missingAnalyticsDependencies)),
      social(std::make_unique<OfflineSocial>(settings.social)),
      attribution(std::make_unique<OfflineAttribution>()) {}

SdkServices::~SdkServices() = default;

SdkServices& SdkServices::Current() {
    return engine::World::Current().Module<SdkServices>();
}

AdMediation& SdkServices::Ads() {
    return *ads;
}

AppOpenAd& SdkServices::AppOpen() {
    return *appOpen;
}

AnalyticsSdk& SdkServices::Analytics() {
    return *analytics;
}

SocialSdk& SdkServices::Social() {
    return *social;
}

AttributionSdk& SdkServices::Attribution() {
    return *attribution;
}

void SdkServices::WriteRecordsTo(const std::filesystem::path& folder) {
    analytics->WriteTo(folder / "analytics.jsonl");
    attribution->WriteTo(folder / "attribution.jsonl");
}

std::optional<ShownAd> SdkServices::FullScreenAd() const {
    // The mediation ad comes first if both are on screen.
    if (auto shown = ads->Shown()) {
        return shown;
    }
    return appOpen->Shown();
}

}  // namespace sdk
