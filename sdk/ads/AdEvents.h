#pragma once

#include <map>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdInfo.h"
#include "sdk/ads/AdPlacement.h"
#include "sdk/ads/ImpressionData.h"
#include "sdk/core/Event.h"

namespace sdk {

// Every event the ad mediation SDK raises. It has two groups that overlap: the older
// per-application events, which carry no ad info, and the per-format events, which do. An SDK
// may raise both for one ad, so a listener must act on one group only. Demand-only events
// belong to ads loaded by instance id and the offerwall to a format the game does not use;
// they exist because the SDK has them.
struct AdEvents {
    using InstanceId = std::string;
    using Credits = std::map<std::string, int>;

    Event<> sdkInitializationCompleted;

    struct RewardedPerFormat {
        Event<const AdInfo&> adOpened;
        Event<const AdInfo&> adClosed;
        Event<const AdInfo&> adAvailable;
        Event<> adUnavailable;
        Event<const AdError&, const AdInfo&> adShowFailed;
        Event<const AdPlacement&, const AdInfo&> adRewarded;
        Event<const AdPlacement&, const AdInfo&> adClicked;
    } rewardedPerFormat;

    struct RewardedPerApplication {
        Event<bool> availabilityChanged;
        Event<> adOpened;
        Event<const AdPlacement&> adRewarded;
        Event<> adClosed;
        Event<> adStarted;
        Event<> adEnded;
        Event<const AdError&> adShowFailed;
        Event<const AdPlacement&> adClicked;
    } rewardedPerApplication;

    struct RewardedDemandOnly {
        Event<const InstanceId&> adLoaded;
        Event<const InstanceId&, const AdError&> adLoadFailed;
        Event<const InstanceId&> adOpened;
        Event<const InstanceId&> adRewarded;
        Event<const InstanceId&> adClosed;
        Event<const InstanceId&, const AdError&> adShowFailed;
        Event<const InstanceId&> adClicked;
    } rewardedDemandOnly;

    struct InterstitialPerFormat {
        Event<const AdInfo&> adReady;
        Event<const AdError&> adLoadFailed;
        Event<const AdInfo&> adOpened;
        Event<const AdInfo&> adClicked;
        Event<const AdInfo&> adShowSucceeded;
        Event<const AdError&, const AdInfo&> adShowFailed;
        Event<const AdInfo&> adClosed;
    } interstitialPerFormat;

    struct InterstitialPerApplication {
        Event<> adReady;
        Event<const AdError&> adLoadFailed;
        Event<> adShowSucceeded;
        Event<const AdError&> adShowFailed;
        Event<> adClicked;
        Event<> adOpened;
        Event<> adClosed;
    } interstitialPerApplication;

    struct InterstitialDemandOnly {
        Event<const InstanceId&> adReady;
        Event<const InstanceId&, const AdError&> adLoadFailed;
        Event<const InstanceId&, const AdError&> adShowFailed;
        Event<const InstanceId&> adClicked;
        Event<const InstanceId&> adOpened;
        Event<const InstanceId&> adClosed;
    } interstitialDemandOnly;

    struct BannerPerFormat {
        Event<const AdInfo&> adLoaded;
        Event<const AdError&> adLoadFailed;
        Event<const AdInfo&> adClicked;
        Event<const AdInfo&> adScreenPresented;
        Event<const AdInfo&> adScreenDismissed;
        Event<const AdInfo&> adLeftApplication;
    } bannerPerFormat;

    struct BannerPerApplication {
        Event<> adLoaded;
        Event<const AdError&> adLoadFailed;
        Event<> adClicked;
        Event<> adScreenPresented;
        Event<> adScreenDismissed;
        Event<> adLeftApplication;
    } bannerPerApplication;

    struct Offerwall {
        Event<> opened;
        Event<> closed;
        Event<const AdError&> showFailed;
        Event<const Credits&> adCredited;
        Event<const AdError&> getCreditsFailed;
        Event<bool> available;
    } offerwall;

    struct Impressions {
        Event<const ImpressionData&> success;
        Event<const ImpressionData&> dataReady;
    } impressions;
};

}  // namespace sdk
