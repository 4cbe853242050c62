#pragma once

#include <string>

#include "sdk/ads/AdEnums.h"

namespace sdk {

struct AdEvents;

// The ad mediation SDK as the game calls it. Results come back as events, later, on the main
// thread; no call reports anything directly except the ready and available tests.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void ValidateIntegration() = 0;
    virtual std::string PluginVersion() const = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;

    // Shows the banner once it has loaded.
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual AdEvents& Events() = 0;
};

}  // namespace sdk
