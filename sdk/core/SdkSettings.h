#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/AdEnums.h"
#include "sdk/ads/OfflineAdsBehaviour.h"
#include "sdk/ads/OfflineAppOpenBehaviour.h"
#include "sdk/social/OfflineSocialBehaviour.h"

namespace sdk {

// The build's SDK settings, read from assets/sdk_settings.json: the mediation keys and banner
// position the game starts the ad SDK with, and how the offline stand-ins behave. Anything
// missing or wrong in the file is logged and falls back to a default; a missing key leaves
// the ad SDK uninitialised, so no ad shows but nothing else changes.
struct SdkSettings {
    struct Ads {
        std::string appKeyAndroid;
        std::string testAppKey;
        bool enableTestMode = false;
        BannerPosition bannerPosition = BannerPosition::Bottom;
        // Reported with every impression's revenue.
        std::string platformName = "offline";
        std::string revenueSourceName = "offline";
    };

    Ads ads;
    OfflineAdsBehaviour offlineAds;
    OfflineAppOpenBehaviour appOpenAd;
    OfflineSocialBehaviour social;
    std::vector<std::string> missingAnalyticsDependencies;

    static constexpr std::string_view kAssetPath = "sdk_settings.json";

    static SdkSettings LoadFromAssets();
    // `source` names the text in log lines.
    static SdkSettings Parse(std::string_view text, std::string_view source);
    // Applies a JSON object shaped like the file's "offlineAds" section on top of `behaviour`
    // (scenario scripts switch fill and viewer this way). False, with a log line, when the text
    // is not a JSON object; wrong fields are logged and skipped.
    static bool ApplyOfflineAds(std::string_view json, OfflineAdsBehaviour& behaviour);
};

}  // namespace sdk
