/*
 * Connects the game to the ad mediation SDK: it loads and shows banner, interstitial and rewarded
 * ads, runs the caller's callback when an ad is done, and passes ad revenue on to analytics and
 * attribution. Awake reads the settings, Start initialises the SDK, and Init subscribes the
 * handlers before it asks for the first ads, so each step finds what it needs. A show request
 * stores one callback per ad kind, and the per-application events later take it out and run it.
 * Most other handlers only write a log line.
 */
#include "game/services/ManagerAds.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/StringConst.h"
#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AdRevenue.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/core/SdkServices.h"

namespace {

const std::string kTag = "[ManagerAds] ";
// Both revenue reports name this currency, and the amount goes out as the SDK gives it, with no
// conversion, so a change here changes what both reports claim.
const std::string kCurrency = "USD";

// Every diagnostic line but the offerwall's carries the tag.
void Diagnostic(const std::string& line) {
    engine::Log::Chatter(kTag + line);
}

// The offerwall handlers write through this, so filtering the log by kTag leaves their lines out.
void Untagged(const std::string& line) {
    engine::Log::Chatter(line);
}

// Starts with a space because the handlers append it straight to the event's name, as they do with
// the other helpers whose text begins with "With".
std::string WithAdInfo(const sdk::AdInfo& adInfo) {
    return " With AdInfo " + adInfo.ToString();
}

std::string WithError(const sdk::AdError& error) {
    return " With Error " + error.ToString();
}

std::string WithErrorAndAdInfo(const sdk::AdError& error, const sdk::AdInfo& adInfo) {
    return " With Error " + error.ToString() + " And AdInfo " + adInfo.ToString();
}

std::string WithPlacementAndAdInfo(const sdk::AdPlacement& placement, const sdk::AdInfo& adInfo) {
    return " With Placement" + placement.ToString() + "And AdInfo " + adInfo.ToString();
}

// Code 5 with the description "No ads" gives ", code :  5, description : No ads". The leading
// comma lets it follow either an event name or the text of ForInstance.
std::string CodeAndDescription(const sdk::AdError& error) {
    return ", code :  " + std::to_string(error.code) + ", description : " + error.description;
}

// The interstitial and banner load failures word it without the spaces.
std::string LoadFailure(const sdk::AdError& error) {
    return ", code: " + std::to_string(error.code) + ", description : " + error.description;
}

std::string ForInstance(const std::string& instanceId) {
    return " for instance: " + instanceId;
}

std::string Flag(bool value) {
    // The first literal is wrapped in std::string because the conditional gives a plain character
    // pointer, and two of those cannot be joined with +.
    return std::string(", value = ") + (value ? "True" : "False");
}

// Uses find because the map is const, and to keep an absent key apart from a zero: a stored 0 is
// logged as "0", an absent key as "missing".
std::string CreditEntry(const std::map<std::string, int>& dict, const std::string& key) {
    const auto it = dict.find(key);
    return it == dict.end() ? "missing" : std::to_string(it->second);
}

// The handler's name is a parameter because both impression handlers share these two lines, and it
// is what tells their output apart in the log.
void ImpressionLines(const std::string& handler, const sdk::ImpressionData& impressionData) {
    Diagnostic("I got " + handler + " ToString(): " + impressionData.ToString());
    Diagnostic("I got " + handler + " allData: " + impressionData.allData);
}

// Looked up on each use and not cached, so a call goes to whichever services are current at that
// moment.
sdk::SdkServices& Services() {
    return sdk::SdkServices::Current();
}

}  // namespace

// The mediation calls in this class go through here, so there is one place that decides which SDK
// object they reach.
sdk::AdMediation& ManagerAds::Sdk() {
    return Services().Ads();
}

// Args is deduced from both the event and the handler, so the two parameter lists must match
// exactly, references included; a handler with a different signature fails to compile. The lambda
// exists to bind the member function to this object.
template <class... Args>
void ManagerAds::Listen(sdk::Event<Args...>& event, void (ManagerAds::*handler)(Args...)) {
    // The subscription is kept because clearing this list is how OnDestroy ends the callbacks. The
    // lambda holds a bare this pointer, so a handler hooked up without going through Listen would
    // not be covered by that clean-up.
    subscriptions.push_back(
        event.Subscribe([this, handler](Args... args) { (this->*handler)(args...); }));
}

// --- Lifecycle

void ManagerAds::Awake() {
    // Set in Awake, ahead of Start, so that ins already points here when this component's own
    // Start runs.
    ins = this;
    const sdk::SdkSettings::Ads& settings = Services().Settings().ads;
    // These copies are what Start works from: it picks the application key from the first two and
    // places the banner by the third.
    appKeyAndroid = settings.appKeyAndroid;
    enableTestMode = settings.enableTestMode;
    bannerPosition = settings.bannerPosition;
}

void ManagerAds::Start() {
    // Keeps the component, its subscriptions and a callback still waiting for its ad alive across
    // scene loads.
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // With enableTestMode on, the test key is read from the settings here and appKeyAndroid is
    // left unused; with it off, appKeyAndroid is taken as it stands.
    appKey = enableTestMode ? Services().Settings().ads.testAppKey : appKeyAndroid;

    Diagnostic("Validating the ad mediation integration");
    Sdk().ValidateIntegration();
    Diagnostic("Ad mediation plugin version: " + Sdk().PluginVersion());
    Diagnostic("Initialising the ad mediation SDK with application key " + appKey);
    // Has to come before Init and ShowBanner, since both of them ask the SDK to load ads.
    Sdk().Init(appKey);

    Init();
    ShowBanner();
}

void ManagerAds::OnDestroy() {
    // The SDK outlives this component; it must never call back into it.
    subscriptions.clear();
}

void ManagerAds::OnApplicationPause(bool isPaused) {
    Diagnostic(std::string("OnApplicationPause = ") + (isPaused ? "True" : "False"));
    // Passed on for both values, so the SDK hears of the return to the game as well as of the
    // pause.
    Sdk().OnApplicationPause(isPaused);
}

// --- Requests

void ManagerAds::ShowBanner() {
    // Loading is all that is asked for here; there is no separate show call for the banner as
    // there is for the other two ad kinds.
    Sdk().LoadBanner(sdk::BannerSize::Banner, bannerPosition);
}

// The banner is destroyed, not just made invisible, so bringing it back takes ShowBanner, which
// loads a new one at the same position.
void ManagerAds::HideBanner() {
    Sdk().DestroyBanner();
}

void ManagerAds::LoadInterstitial() {
    Sdk().LoadInterstitial();
}

void ManagerAds::LoadRewardedAd() {
    Sdk().LoadRewardedVideo();
}

// Shows an ad only if one is already loaded. Otherwise it asks for a load and returns, and the
// callback is neither stored nor run, so what the caller wants done regardless of an ad must not
// depend on it.
void ManagerAds::ShowInterstitial(std::function<void()> callback) {
    if (!Sdk().IsInterstitialReady()) {
        LoadInterstitial();
        return;
    }
    // Stored before the show call, so the callback is in place however soon the closed event
    // arrives. CompleteInterstitial takes it out from there.
    OnInterstitialClosed = std::move(callback);
    Sdk().ShowInterstitial();
    // Logged as soon as the show has been asked for, without waiting for the opened or
    // show-succeeded event, so it counts requests to show. A call that found no ad ready has
    // returned before this and is not counted.
    Services().Analytics().LogEvent(StringConst::FB_INTER_AD_SHOW);
}

void ManagerAds::CompleteInterstitial() {
    // Cleared before the call, so a callback that asks for the next ad keeps its own.
    auto callback = std::move(OnInterstitialClosed);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly; otherwise a second closed event could still find something to call.
    OnInterstitialClosed = nullptr;
    if (callback) {
        callback();
    }
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    OnCompleteRewardMethod = std::move(callback);
    // Cleared for each request, before the show, so that a reward earned on the previous ad does
    // not make RewardedVideoAdClosedEvent treat this one as already rewarded.
    receivedRewardComplete = false;
    if (!Sdk().IsRewardedVideoAvailable()) {
        LoadRewardedAd();
        return;
    }
    Sdk().ShowRewardedVideo();
    // As with interstitials, this counts show requests for an ad that was available, not rewards
    // earned.
    Services().Analytics().LogEvent(StringConst::FB_VIDEO_REWARD_AD_SHOW);
}

// Receives true from the reward event and false from a close without a reward. The callback is
// taken out of the member before it runs, so it gets one answer at most, and a ShowRewarded made
// from inside it stores a new callback that is not wiped afterwards. With nothing stored the call
// does nothing.
void ManagerAds::CompleteRewardedVideo(bool canAction) {
    auto callback = std::move(OnCompleteRewardMethod);
    OnCompleteRewardMethod = nullptr;
    if (callback) {
        callback(canAction);
    }
}

// --- Revenue

void ManagerAds::sendRevenueToAnalytics(const sdk::ImpressionData& impressionData) {
    // Tests whether an amount is present, not how large it is: an impression without one is
    // skipped, because the dereference below needs it, while an amount of 0 is still reported.
    if (!impressionData.revenue) {
        return;
    }
    Services().Analytics().LogEvent("ad_impression",
                                    {
                                        {"ad_platform", Services().Settings().ads.platformName},
                                        {"ad_source", impressionData.adNetwork},
                                        {"ad_unit_name", impressionData.adUnit},
                                        {"ad_format", impressionData.instanceName},
                                        {"currency", kCurrency},
                                        {"value", *impressionData.revenue},
                                    });
}

// The attribution counterpart of sendRevenueToAnalytics, with the same presence check of its own,
// so either can be called without the other. It also carries the placement, which the analytics
// event does not.
void ManagerAds::sendRevenueToAttribution(const sdk::ImpressionData& impressionData) {
    if (!impressionData.revenue) {
        return;
    }
    sdk::AdRevenue record;
    record.source = Services().Settings().ads.revenueSourceName;
    record.revenue = *impressionData.revenue;
    record.currency = kCurrency;
    record.network = impressionData.adNetwork;
    record.unit = impressionData.adUnit;
    record.placement = impressionData.placement;
    Services().Attribution().TrackAdRevenue(record);
}

// --- Subscriptions

void ManagerAds::Init() {
    // Subscribes to the event groups the SDK offers for the same ad kinds. The handler names keep
    // the groups apart, and it matters which one acts: if an event is raised in several groups,
    // the work should still be done once. Subscribe once per component, since each further call
    // would add a second set of handlers and repeat their work.
    sdk::AdEvents& events = Sdk().Events();
    Listen(events.sdkInitializationCompleted, &ManagerAds::SdkInitializationCompletedEvent);

    // The handlers of this group only log; the rewarded callback and reloads hang on the
    // per-application group below.
    auto& rewardedFormat = events.rewardedPerFormat;
    Listen(rewardedFormat.adOpened, &ManagerAds::ReardedVideoOnAdOpenedEvent);
    Listen(rewardedFormat.adClosed, &ManagerAds::ReardedVideoOnAdClosedEvent);
    Listen(rewardedFormat.adAvailable, &ManagerAds::ReardedVideoOnAdAvailable);
    Listen(rewardedFormat.adUnavailable, &ManagerAds::ReardedVideoOnAdUnavailable);
    Listen(rewardedFormat.adShowFailed, &ManagerAds::ReardedVideoOnAdShowFailedEvent);
    Listen(rewardedFormat.adRewarded, &ManagerAds::ReardedVideoOnAdRewardedEvent);
    Listen(rewardedFormat.adClicked, &ManagerAds::ReardedVideoOnAdClickedEvent);

    // This group drives the rewarded flow: adRewarded and adClosed settle the caller's callback,
    // and adClosed and adShowFailed request the next ad.
    auto& rewarded = events.rewardedPerApplication;
    Listen(rewarded.availabilityChanged, &ManagerAds::RewardedVideoAvailabilityChangedEvent);
    Listen(rewarded.adOpened, &ManagerAds::RewardedVideoAdOpenedEvent);
    Listen(rewarded.adRewarded, &ManagerAds::RewardedVideoAdRewardedEvent);
    Listen(rewarded.adClosed, &ManagerAds::RewardedVideoAdClosedEvent);
    Listen(rewarded.adStarted, &ManagerAds::RewardedVideoAdStartedEvent);
    Listen(rewarded.adEnded, &ManagerAds::RewardedVideoAdEndedEvent);
    Listen(rewarded.adShowFailed, &ManagerAds::RewardedVideoAdShowFailedEvent);
    Listen(rewarded.adClicked, &ManagerAds::RewardedVideoAdClickedEvent);

    // Handlers here get the id of the ad instance and only log it.
    auto& rewardedDemand = events.rewardedDemandOnly;
    Listen(rewardedDemand.adLoaded, &ManagerAds::RewardedVideoAdLoadedDemandOnlyEvent);
    Listen(rewardedDemand.adLoadFailed, &ManagerAds::RewardedVideoAdLoadFailedDemandOnlyEvent);
    Listen(rewardedDemand.adOpened, &ManagerAds::RewardedVideoAdOpenedDemandOnlyEvent);
    Listen(rewardedDemand.adRewarded, &ManagerAds::RewardedVideoAdRewardedDemandOnlyEvent);
    Listen(rewardedDemand.adClosed, &ManagerAds::RewardedVideoAdClosedDemandOnlyEvent);
    Listen(rewardedDemand.adShowFailed, &ManagerAds::RewardedVideoAdShowFailedDemandOnlyEvent);
    Listen(rewardedDemand.adClicked, &ManagerAds::RewardedVideoAdClickedDemandOnlyEvent);

    auto& interFormat = events.interstitialPerFormat;
    Listen(interFormat.adReady, &ManagerAds::InterstitialOnAdReadyEvent);
    Listen(interFormat.adLoadFailed, &ManagerAds::InterstitialOnAdLoadFailed);
    Listen(interFormat.adOpened, &ManagerAds::InterstitialOnAdOpenedEvent);
    Listen(interFormat.adClicked, &ManagerAds::InterstitialOnAdClickedEvent);
    Listen(interFormat.adShowSucceeded, &ManagerAds::InterstitialOnAdShowSucceededEvent);
    Listen(interFormat.adShowFailed, &ManagerAds::InterstitialOnAdShowFailedEvent);
    Listen(interFormat.adClosed, &ManagerAds::InterstitialOnAdClosedEvent);

    // Here adClosed runs the interstitial callback and adLoadFailed asks for another load; the
    // per-format handlers above only log.
    auto& inter = events.interstitialPerApplication;
    Listen(inter.adReady, &ManagerAds::InterstitialAdReadyEvent);
    Listen(inter.adLoadFailed, &ManagerAds::InterstitialAdLoadFailedEvent);
    Listen(inter.adShowSucceeded, &ManagerAds::InterstitialAdShowSucceededEvent);
    Listen(inter.adShowFailed, &ManagerAds::InterstitialAdShowFailedEvent);
    Listen(inter.adClicked, &ManagerAds::InterstitialAdClickedEvent);
    Listen(inter.adOpened, &ManagerAds::InterstitialAdOpenedEvent);
    Listen(inter.adClosed, &ManagerAds::InterstitialAdClosedEvent);

    auto& interDemand = events.interstitialDemandOnly;
    Listen(interDemand.adReady, &ManagerAds::InterstitialAdReadyDemandOnlyEvent);
    Listen(interDemand.adLoadFailed, &ManagerAds::InterstitialAdLoadFailedDemandOnlyEvent);
    Listen(interDemand.adShowFailed, &ManagerAds::InterstitialAdShowFailedDemandOnlyEvent);
    Listen(interDemand.adClicked, &ManagerAds::InterstitialAdClickedDemandOnlyEvent);
    Listen(interDemand.adOpened, &ManagerAds::InterstitialAdOpenedDemandOnlyEvent);
    Listen(interDemand.adClosed, &ManagerAds::InterstitialAdClosedDemandOnlyEvent);

    // For banners the roles are swapped: the per-format adLoadFailed handler replaces the banner,
    // and the per-application one only logs.
    auto& bannerFormat = events.bannerPerFormat;
    Listen(bannerFormat.adLoaded, &ManagerAds::BannerOnAdLoadedEvent);
    Listen(bannerFormat.adLoadFailed, &ManagerAds::BannerOnAdLoadFailedEvent);
    Listen(bannerFormat.adClicked, &ManagerAds::BannerOnAdClickedEvent);
    Listen(bannerFormat.adScreenPresented, &ManagerAds::BannerOnAdScreenPresentedEvent);
    Listen(bannerFormat.adScreenDismissed, &ManagerAds::BannerOnAdScreenDismissedEvent);
    Listen(bannerFormat.adLeftApplication, &ManagerAds::BannerOnAdLeftApplicationEvent);

    auto& banner = events.bannerPerApplication;
    Listen(banner.adLoaded, &ManagerAds::BannerAdLoadedEvent);
    Listen(banner.adLoadFailed, &ManagerAds::BannerAdLoadFailedEvent);
    Listen(banner.adClicked, &ManagerAds::BannerAdClickedEvent);
    Listen(banner.adScreenPresented, &ManagerAds::BannerAdScreenPresentedEvent);
    Listen(banner.adScreenDismissed, &ManagerAds::BannerAdScreenDismissedEvent);
    Listen(banner.adLeftApplication, &ManagerAds::BannerAdLeftApplicationEvent);

    auto& offerwall = events.offerwall;
    Listen(offerwall.opened, &ManagerAds::OfferwallOpenedEvent);
    Listen(offerwall.closed, &ManagerAds::OfferwallClosedEvent);
    Listen(offerwall.showFailed, &ManagerAds::OfferwallShowFailedEvent);
    Listen(offerwall.adCredited, &ManagerAds::OfferwallAdCreditedEvent);
    Listen(offerwall.getCreditsFailed, &ManagerAds::GetOfferwallCreditsFailedEvent);
    Listen(offerwall.available, &ManagerAds::OfferwallAvailableEvent);

    // Only dataReady sends revenue. Sending it from success as well would report an impression
    // twice if both events were raised for it.
    Listen(events.impressions.success, &ManagerAds::ImpressionSuccessEvent);
    Listen(events.impressions.dataReady, &ManagerAds::ImpressionDataReadyEvent);

    // The first loads come last, after every handler is subscribed, so a result or a failure that
    // arrives at once is not missed. Later loads are requested by the closed and failed handlers
    // and by a show request that finds no ad.
    LoadInterstitial();
    LoadRewardedAd();
}

// --- Handlers

void ManagerAds::SdkInitializationCompletedEvent() {
    Diagnostic("I got SdkInitializationCompletedEvent");
}

// Log only, like the other handlers of this group. Game logic for rewards belongs in
// RewardedVideoAdRewardedEvent and RewardedVideoAdClosedEvent, which own the callback.
void ManagerAds::ReardedVideoOnAdOpenedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdOpenedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::ReardedVideoOnAdClosedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdClosedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::ReardedVideoOnAdAvailable(const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdAvailable" + WithAdInfo(adInfo));
}

void ManagerAds::ReardedVideoOnAdUnavailable() {
    Diagnostic("I got ReardedVideoOnAdUnavailable");
}

void ManagerAds::ReardedVideoOnAdShowFailedEvent(const sdk::AdError& error,
                                                 const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdShowFailedEvent" + WithErrorAndAdInfo(error, adInfo));
}

void ManagerAds::ReardedVideoOnAdRewardedEvent(const sdk::AdPlacement& placement,
                                               const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdRewardedEvent" + WithPlacementAndAdInfo(placement, adInfo));
}

void ManagerAds::ReardedVideoOnAdClickedEvent(const sdk::AdPlacement& placement,
                                              const sdk::AdInfo& adInfo) {
    Diagnostic("I got ReardedVideoOnAdClickedEvent" + WithPlacementAndAdInfo(placement, adInfo));
}

// The value is only logged and not remembered; ShowRewarded asks the SDK again each time it is
// called.
void ManagerAds::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    Diagnostic("I got RewardedVideoAvailabilityChangedEvent" + Flag(canShowAd));
}

void ManagerAds::RewardedVideoAdOpenedEvent() {
    Diagnostic("I got RewardedVideoAdOpenedEvent");
}

void ManagerAds::RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement) {
    Diagnostic("I got RewardedVideoAdRewardedEvent, amount = " +
               std::to_string(placement.rewardAmount) + " name = " + placement.rewardName);
    // Set before the callback runs: a ShowRewarded made from inside the callback clears the flag
    // for its own ad, and setting it afterwards would undo that.
    receivedRewardComplete = true;
    CompleteRewardedVideo(true);
}

void ManagerAds::RewardedVideoAdClosedEvent() {
    Diagnostic("I got RewardedVideoAdClosedEvent");
    // The next ad is requested before the callback is answered, so its loading does not wait for
    // whatever the game does in response.
    LoadRewardedAd();
    // A reward that comes after the close finds the callback already answered.
    if (!receivedRewardComplete) {
        CompleteRewardedVideo(false);
    }
}

void ManagerAds::RewardedVideoAdStartedEvent() {
    Diagnostic("I got RewardedVideoAdStartedEvent");
}

void ManagerAds::RewardedVideoAdEndedEvent() {
    Diagnostic("I got RewardedVideoAdEndedEvent");
}

// The ad that could not be shown is replaced by a fresh load, so that a later ShowRewarded has a
// chance to find one.
void ManagerAds::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
    Diagnostic("I got RewardedVideoAdShowFailedEvent" + CodeAndDescription(error));
    LoadRewardedAd();
}

void ManagerAds::RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement) {
    Diagnostic("I got RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

// The instance id is used just for the log text; nothing in this group touches the callback or the
// reward flag.
void ManagerAds::RewardedVideoAdLoadedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got RewardedVideoAdLoadedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::RewardedVideoAdLoadFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                          const sdk::AdError& error) {
    Diagnostic("I got RewardedVideoAdLoadFailedDemandOnlyEvent" + ForInstance(instanceId) +
               CodeAndDescription(error));
}

void ManagerAds::RewardedVideoAdOpenedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got RewardedVideoAdOpenedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::RewardedVideoAdRewardedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got RewardedVideoAdRewardedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::RewardedVideoAdClosedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got RewardedVideoAdClosedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::RewardedVideoAdShowFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                          const sdk::AdError& error) {
    Diagnostic("I got RewardedVideoAdShowFailedDemandOnlyEvent" + ForInstance(instanceId) +
               CodeAndDescription(error));
}

void ManagerAds::RewardedVideoAdClickedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got RewardedVideoAdClickedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::InterstitialOnAdReadyEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdReadyEvent" + WithAdInfo(adInfo));
}

// Leaves the retry to InterstitialAdLoadFailedEvent, so a failure raised on both events leads to
// one new load from the two of them.
void ManagerAds::InterstitialOnAdLoadFailed(const sdk::AdError& error) {
    Diagnostic("I got InterstitialOnAdLoadFailed" + WithError(error));
}

void ManagerAds::InterstitialOnAdOpenedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdOpenedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::InterstitialOnAdClickedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdClickedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::InterstitialOnAdShowSucceededEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdShowSucceededEvent" + WithAdInfo(adInfo));
}

void ManagerAds::InterstitialOnAdShowFailedEvent(const sdk::AdError& error,
                                                 const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdShowFailedEvent" + WithErrorAndAdInfo(error, adInfo));
}

void ManagerAds::InterstitialOnAdClosedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got InterstitialOnAdClosedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::InterstitialAdReadyEvent() {
    Diagnostic("I got InterstitialAdReadyEvent");
}

void ManagerAds::InterstitialAdLoadFailedEvent(const sdk::AdError& error) {
    Diagnostic("I got InterstitialAdLoadFailedEvent" + LoadFailure(error));
    LoadInterstitial();
}

void ManagerAds::InterstitialAdShowSucceededEvent() {
    Diagnostic("I got InterstitialAdShowSucceededEvent");
}

void ManagerAds::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
    Diagnostic("I got InterstitialAdShowFailedEvent" + CodeAndDescription(error));
}

void ManagerAds::InterstitialAdClickedEvent() {
    Diagnostic("I got InterstitialAdClickedEvent");
}

void ManagerAds::InterstitialAdOpenedEvent() {
    Diagnostic("I got InterstitialAdOpenedEvent");
}

void ManagerAds::InterstitialAdClosedEvent() {
    Diagnostic("I got InterstitialAdClosedEvent");
    // Same order as for rewarded ads: the next load is requested first, then the game's callback
    // runs. The callback may start a scene change or ask for another ad, and the request has
    // already been made by then.
    LoadInterstitial();
    CompleteInterstitial();
}

void ManagerAds::InterstitialAdReadyDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got InterstitialAdReadyDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::InterstitialAdLoadFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                         const sdk::AdError& error) {
    Diagnostic("I got InterstitialAdLoadFailedDemandOnlyEvent" + ForInstance(instanceId) +
               ", error code: " + std::to_string(error.code) +
               ",error description : " + error.description);
    // The one handler of this group that does more than log: it requests an interstitial through
    // the same LoadInterstitial as the per-application flow.
    LoadInterstitial();
}

void ManagerAds::InterstitialAdShowFailedDemandOnlyEvent(const InstanceId& instanceId,
                                                         const sdk::AdError& error) {
    Diagnostic("I got InterstitialAdShowFailedDemandOnlyEvent" + ForInstance(instanceId) +
               ", error code :  " + std::to_string(error.code) +
               ",error description : " + error.description);
}

void ManagerAds::InterstitialAdClickedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got InterstitialAdClickedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::InterstitialAdOpenedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got InterstitialAdOpenedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::InterstitialAdClosedDemandOnlyEvent(const InstanceId& instanceId) {
    Diagnostic("I got InterstitialAdClosedDemandOnlyEvent" + ForInstance(instanceId));
}

void ManagerAds::BannerOnAdLoadedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got BannerOnAdLoadedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::BannerOnAdLoadFailedEvent(const sdk::AdError& error) {
    Diagnostic("I got BannerOnAdLoadFailedEvent" + WithError(error));
    // The failed banner is destroyed before a new one is loaded, so the order of these two calls
    // matters: the other way round, HideBanner would destroy the banner just requested.
    HideBanner();
    ShowBanner();
}

void ManagerAds::BannerOnAdClickedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got BannerOnAdClickedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::BannerOnAdScreenPresentedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got BannerOnAdScreenPresentedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::BannerOnAdScreenDismissedEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got BannerOnAdScreenDismissedEvent" + WithAdInfo(adInfo));
}

void ManagerAds::BannerOnAdLeftApplicationEvent(const sdk::AdInfo& adInfo) {
    Diagnostic("I got BannerOnAdLeftApplicationEvent" + WithAdInfo(adInfo));
}

void ManagerAds::BannerAdLoadedEvent() {
    Diagnostic("I got BannerAdLoadedEvent");
}

// Only logs, because BannerOnAdLoadFailedEvent already replaces the banner; doing it here too
// could start two loads for one failure.
void ManagerAds::BannerAdLoadFailedEvent(const sdk::AdError& error) {
    Diagnostic("I got BannerAdLoadFailedEvent" + LoadFailure(error));
}

void ManagerAds::BannerAdClickedEvent() {
    Diagnostic("I got BannerAdClickedEvent");
}

void ManagerAds::BannerAdScreenPresentedEvent() {
    Diagnostic("I got BannerAdScreenPresentedEvent");
}

void ManagerAds::BannerAdScreenDismissedEvent() {
    Diagnostic("I got BannerAdScreenDismissedEvent");
}

void ManagerAds::BannerAdLeftApplicationEvent() {
    Diagnostic("I got BannerAdLeftApplicationEvent");
}

void ManagerAds::OfferwallOpenedEvent() {
    Untagged("I got OfferwallOpenedEvent");
}

void ManagerAds::OfferwallClosedEvent() {
    Untagged("I got OfferwallClosedEvent");
}

void ManagerAds::OfferwallShowFailedEvent(const sdk::AdError& error) {
    Untagged("I got OfferwallShowFailedEvent" + CodeAndDescription(error));
}

// Credits are only reported in the log, not added to the player's balance. With "credits" at 20
// and no "totalCredits", the line ends in "current credits = 20 totalCredits = missing".
void ManagerAds::OfferwallAdCreditedEvent(const Credits& dict) {
    Untagged("I got OfferwallAdCreditedEvent, current credits = " + CreditEntry(dict, "credits") +
             " totalCredits = " + CreditEntry(dict, "totalCredits"));
}

void ManagerAds::GetOfferwallCreditsFailedEvent(const sdk::AdError& error) {
    Untagged("I got GetOfferwallCreditsFailedEvent" + CodeAndDescription(error));
}

void ManagerAds::OfferwallAvailableEvent(bool canShowOfferwall) {
    Untagged("I got OfferwallAvailableEvent" + Flag(canShowOfferwall));
}

void ManagerAds::ImpressionSuccessEvent(const sdk::ImpressionData& impressionData) {
    ImpressionLines("ImpressionSuccessEvent", impressionData);
}

void ManagerAds::ImpressionDataReadyEvent(const sdk::ImpressionData& impressionData) {
    // Both senders check for an amount themselves, so an impression without revenue is dropped by
    // each of them and still appears in the log lines below.
    sendRevenueToAnalytics(impressionData);
    sendRevenueToAttribution(impressionData);
    ImpressionLines("ImpressionDataReadyEvent", impressionData);
}
