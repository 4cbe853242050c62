#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdEnums.h"
#include "sdk/core/Subscription.h"

namespace sdk {
class AdMediation;
template <class... Args>
class Event;
struct AdError;
struct AdInfo;
struct AdPlacement;
struct ImpressionData;
}  // namespace sdk

// The game's only gateway to the ad mediation SDK: it starts the SDK, keeps the banner up,
// shows interstitials and rewarded videos, tells rewarded callers whether the video paid, and
// reports every impression's revenue. Created once at start-up; its object survives scene loads.
//
// The SDK raises two overlapping groups of events for one ad. The reward, close and
// interstitial flows act on the per-application group only, the banner reload on the
// per-format load failure only, so that each runs once when both groups arrive.
class ManagerAds : public engine::Behaviour {
public:
    static inline engine::Ref<ManagerAds> ins;

    // From the build's SDK settings when the component is created.
    std::string appKeyAndroid;
    bool enableTestMode = false;
    sdk::BannerPosition bannerPosition = sdk::BannerPosition::Bottom;

    std::string appKey;
    bool receivedRewardComplete = false;
    std::function<void()> OnInterstitialClosed;
    std::function<void(bool)> OnCompleteRewardMethod;

    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial(std::function<void()> callback);
    void CompleteInterstitial();
    // The callback is called at most once: true when the video paid, false when it closed
    // without paying, not at all when no video was available or it failed to show.
    void ShowRewarded(std::function<void(bool)> callback);
    void CompleteRewardedVideo(bool canAction);
    void Init();
    void sendRevenueToAnalytics(const sdk::ImpressionData& impressionData);
    void sendRevenueToAttribution(const sdk::ImpressionData& impressionData);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The application went to the background (true) or came back (false).
    void OnApplicationPause(bool isPaused) override;

private:
    using InstanceId = std::string;
    using Credits = std::map<std::string, int>;

    static sdk::AdMediation& Sdk();
    template <class... Args>
    void Listen(sdk::Event<Args...>& event, void (ManagerAds::*handler)(Args...));

    void SdkInitializationCompletedEvent();

    void ReardedVideoOnAdOpenedEvent(const sdk::AdInfo& adInfo);
    void ReardedVideoOnAdClosedEvent(const sdk::AdInfo& adInfo);
    void ReardedVideoOnAdAvailable(const sdk::AdInfo& adInfo);
    void ReardedVideoOnAdUnavailable();
    void ReardedVideoOnAdShowFailedEvent(const sdk::AdError& error, const sdk::AdInfo& adInfo);
    void ReardedVideoOnAdRewardedEvent(const sdk::AdPlacement& placement,
                                       const sdk::AdInfo& adInfo);
    void ReardedVideoOnAdClickedEvent(const sdk::AdPlacement& placement, const sdk::AdInfo& adInfo);

    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);
    void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);

    void RewardedVideoAdLoadedDemandOnlyEvent(const InstanceId& instanceId);
    void RewardedVideoAdLoadFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                  const sdk::AdError& error);
    void RewardedVideoAdOpenedDemandOnlyEvent(const InstanceId& instanceId);
    void RewardedVideoAdRewardedDemandOnlyEvent(const InstanceId& instanceId);
    void RewardedVideoAdClosedDemandOnlyEvent(const InstanceId& instanceId);
    void RewardedVideoAdShowFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                  const sdk::AdError& error);
    void RewardedVideoAdClickedDemandOnlyEvent(const InstanceId& instanceId);

    void InterstitialOnAdReadyEvent(const sdk::AdInfo& adInfo);
    void InterstitialOnAdLoadFailed(const sdk::AdError& error);
    void InterstitialOnAdOpenedEvent(const sdk::AdInfo& adInfo);
    void InterstitialOnAdClickedEvent(const sdk::AdInfo& adInfo);
    void InterstitialOnAdShowSucceededEvent(const sdk::AdInfo& adInfo);
    void InterstitialOnAdShowFailedEvent(const sdk::AdError& error, const sdk::AdInfo& adInfo);
    void InterstitialOnAdClosedEvent(const sdk::AdInfo& adInfo);

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const sdk::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

    void InterstitialAdReadyDemandOnlyEvent(const InstanceId& instanceId);
    void InterstitialAdLoadFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                 const sdk::AdError& error);
    void InterstitialAdShowFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                 const sdk::AdError& error);
    void InterstitialAdClickedDemandOnlyEvent(const InstanceId& instanceId);
    void InterstitialAdOpenedDemandOnlyEvent(const InstanceId& instanceId);
    void InterstitialAdClosedDemandOnlyEvent(const InstanceId& instanceId);

    void BannerOnAdLoadedEvent(const sdk::AdInfo& adInfo);
    void BannerOnAdLoadFailedEvent(const sdk::AdError& error);
    void BannerOnAdClickedEvent(const sdk::AdInfo& adInfo);
    void BannerOnAdScreenPresentedEvent(const sdk::AdInfo& adInfo);
    void BannerOnAdScreenDismissedEvent(const sdk::AdInfo& adInfo);
    void BannerOnAdLeftApplicationEvent(const sdk::AdInfo& adInfo);

    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const sdk::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();

    void OfferwallOpenedEvent();
    void OfferwallClosedEvent();
    void OfferwallShowFailedEvent(const sdk::AdError& error);
    void OfferwallAdCreditedEvent(const Credits& dict);
    void GetOfferwallCreditsFailedEvent(const sdk::AdError& error);
    void OfferwallAvailableEvent(bool canShowOfferwall);

    void ImpressionSuccessEvent(const sdk::ImpressionData& impressionData);
    void ImpressionDataReadyEvent(const sdk::ImpressionData& impressionData);

    std::vector<sdk::Subscription> subscriptions;
};
