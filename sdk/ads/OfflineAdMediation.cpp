/*
 * Acts out an ad SDK by queueing delayed steps that change a few flags and raise events. A
 * full-screen load that succeeds sets a ready flag; a show uses that flag up and fills the single
 * presenting record, which Open, EndCountdown and then CompleteAndClose or Dismiss carry to its
 * end. Interstitials and rewarded videos share this record, so one keeps the other off the screen.
 * Banner loads and presentation steps carry a serial number and do nothing once it is out of date.
 * Init must have accepted a key by the time a load finishes, or that load fails.
 */
#include "sdk/ads/OfflineAdMediation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "sdk/ads/AppKey.h"
#include "sdk/core/SdkEventQueue.h"

namespace sdk {
namespace {

constexpr const char* kTag = "[OfflineAds] ";

std::string PlacementOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "DefaultBanner";
        case AdFormat::Interstitial:
            return "DefaultInterstitial";
        default:
            return "DefaultRewardedVideo";
    }
}

std::string AllDataOf(const ImpressionData& data) {
    // The ordered type keeps the keys in the order written. Revenue starts as null and is replaced
    // only when known, so its key is present either way.
    nlohmann::ordered_json all = {
        {"auctionId", data.auctionId},     {"adUnit", data.adUnit},
        {"adNetwork", data.adNetwork},     {"instanceName", data.instanceName},
        {"placement", data.placement},     {"revenue", nullptr},
        {"precision", "offline_estimate"},
    };
    if (data.revenue) {
        all["revenue"] = *data.revenue;
    }
    return all.dump();
}

// Opening times and remaining times are both taken from this clock, so they can be subtracted from
// each other.
double Now() {
    return engine::Time::unscaledTimeAsDouble;
}

}  // namespace

OfflineAdMediation::OfflineAdMediation(OfflineAdsBehaviour behaviour)
    : behaviour(std::move(behaviour)) {}

OfflineAdMediation::~OfflineAdMediation() = default;

void OfflineAdMediation::ValidateIntegration() {
    engine::Log::Chatter(std::string(kTag) +
                         "Integration check: offline stand-in, every simulated network is present");
}

std::string OfflineAdMediation::PluginVersion() const {
    return "offline-1.0";
}

void OfflineAdMediation::Init(const std::string& key) {
    if (initialized) {
        engine::Log::Warning(std::string(kTag) + "Init called again; the SDK is already running");
        return;
    }
    // A refused key leaves initialized false, so a later Init with a well-formed key can still
    // succeed.
    if (!IsWellFormedAppKey(key)) {
        engine::Log::Error(std::string(kTag) + "Init refused: application key '" + key +
                           "' is not 8 lowercase hexadecimal characters; no ad will load");
        return;
    }
    // Loads that finish from now on can succeed, even before the completion event arrives after
    // initDelay.
    initialized = true;
    appKey = key;
    Post(behaviour.initDelay, [this] { events.sdkInitializationCompleted.Invoke(); });
}

void OfflineAdMediation::OnApplicationPause(bool isPaused) {
    // Only recorded for IsPaused(); no step in this class tests it.
    paused = isPaused;
}

int OfflineAdMediation::LoadRequests(AdFormat format) const {
    // The enumerator's value is the index, so the array needs a slot for each AdFormat.
    return loadRequests[static_cast<int>(format)];
}

// The queued actions capture this, so they depend on token to be dropped once the object is gone.
void OfflineAdMediation::Post(double delay, std::function<void()> action) {
    SdkEventQueue::Current().Post(token, delay, std::move(action));
}

// Both passes both tests, so the per-application handler runs first and the per-format one after
// it. The handlers run before Emit returns, which is why callers can capture locals by reference.
void OfflineAdMediation::Emit(const std::function<void()>& perApplication,
                              const std::function<void()>& perFormat) {
    if (behaviour.eventGroups != EventGroups::PerFormat) {
        perApplication();
    }
    if (behaviour.eventGroups != EventGroups::PerApplication) {
        perFormat();
    }
}

// Each call uses up an auction number, refused shows and failed rewarded loads included: the first
// gives "offline-1", the next "offline-2". An ad's ready event and its later show events therefore
// carry different ids, while the events of one presentation share the info stored in it.
AdInfo OfflineAdMediation::MakeInfo(AdFormat format) {
    return AdInfo{"offline-" + std::to_string(nextAuction++), std::string(ToText(format)),
                  "offline", "offline_bidding", RevenueOf(format)};
}

std::optional<double> OfflineAdMediation::RevenueOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return behaviour.bannerRevenue;
        case AdFormat::Interstitial:
            return behaviour.interstitialRevenue;
        default:
            return behaviour.rewardedRevenue;
    }
}

AdError OfflineAdMediation::Error(ErrorCode code) {
    switch (code) {
        case kNotInitialized:
            return {code, "the SDK is not initialised"};
        case kNoFill:
            return {code, "no fill"};
        case kNothingToShow:
            return {code, "no ad is loaded"};
        case kAlreadyShowing:
            return {code, "another ad is on screen"};
        case kShowFailed:
            return {code, "the ad failed to show"};
    }
    return {code, "unknown error"};
}

// An empty result means the load succeeded. It is worked out when the load finishes, so an Init
// made during loadDelay still counts. A missing Init is reported ahead of a missing fill.
std::optional<OfflineAdMediation::ErrorCode> OfflineAdMediation::LoadOutcome(bool fill) const {
    if (!initialized) {
        return kNotInitialized;
    }
    if (!fill) {
        return kNoFill;
    }
    return std::nullopt;
}

// --- Banner

void OfflineAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition position) {
    ++loadRequests[static_cast<int>(AdFormat::Banner)];
    bannerPosition = position;
    // A newer load or a DestroyBanner moves bannerSerial on, and the older load then ends without
    // an event. With two quick loads numbered 1 and 2, the first finds 2 and stops; only the
    // second finishes.
    const std::uint64_t serial = ++bannerSerial;
    Post(behaviour.loadDelay, [this, serial] {
        if (serial == bannerSerial) {
            FinishBannerLoad();
        }
    });
}

void OfflineAdMediation::DestroyBanner() {
    // Makes a pending load out of date; otherwise it would bring the banner back after it was
    // destroyed.
    ++bannerSerial;
    bannerShown = false;
}

void OfflineAdMediation::FinishBannerLoad() {
    if (const auto failure = LoadOutcome(behaviour.bannerFill)) {
        // A failed reload also takes down a banner shown by an earlier load.
        bannerShown = false;
        const AdError error = Error(*failure);
        Emit([&] { events.bannerPerApplication.adLoadFailed.Invoke(error); },
             [&] { events.bannerPerFormat.adLoadFailed.Invoke(error); });
        return;
    }
    bannerShown = true;
    const AdInfo info = MakeInfo(AdFormat::Banner);
    Emit([&] { events.bannerPerApplication.adLoaded.Invoke(); },
         [&] { events.bannerPerFormat.adLoaded.Invoke(info); });
    EmitImpression(AdFormat::Banner, info);
}

// --- Interstitial

void OfflineAdMediation::LoadInterstitial() {
    ++loadRequests[static_cast<int>(AdFormat::Interstitial)];
    // A request made during a load is counted but joins the pending one, so both get a single
    // result.
    if (interstitialLoading) {
        return;
    }
    interstitialLoading = true;
    Post(behaviour.loadDelay, [this] { FinishInterstitialLoad(); });
}

void OfflineAdMediation::FinishInterstitialLoad() {
    // Cleared before the events, so a handler can start the next load at once.
    interstitialLoading = false;
    // A failure leaves interstitialReady as it was, so an ad loaded earlier can still be shown.
    if (const auto failure = LoadOutcome(behaviour.interstitialFill)) {
        const AdError error = Error(*failure);
        Emit([&] { events.interstitialPerApplication.adLoadFailed.Invoke(error); },
             [&] { events.interstitialPerFormat.adLoadFailed.Invoke(error); });
        return;
    }
    interstitialReady = true;
    const AdInfo info = MakeInfo(AdFormat::Interstitial);
    Emit([&] { events.interstitialPerApplication.adReady.Invoke(); },
         [&] { events.interstitialPerFormat.adReady.Invoke(info); });
}

void OfflineAdMediation::ShowInterstitial() {
    // Tested first, so a loaded ad is not used up by a show that is refused.
    if (presenting) {
        RefuseShow(AdFormat::Interstitial, kAlreadyShowing);
    } else if (!interstitialReady) {
        RefuseShow(AdFormat::Interstitial, kNothingToShow);
    } else {
        interstitialReady = false;
        StartPresentation(AdFormat::Interstitial);
    }
}

// --- Rewarded video

void OfflineAdMediation::LoadRewardedVideo() {
    ++loadRequests[static_cast<int>(AdFormat::RewardedVideo)];
    if (rewardedLoading) {
        return;
    }
    rewardedLoading = true;
    Post(behaviour.loadDelay, [this] { FinishRewardedLoad(); });
}

void OfflineAdMediation::FinishRewardedLoad() {
    rewardedLoading = false;
    // Unlike a failed interstitial load, a failed reload here withdraws an ad that was already
    // available.
    rewardedAvailable = !LoadOutcome(behaviour.rewardedFill);
    // A copy, because a handler that shows the ad clears the flag; both event groups must report
    // the same result.
    const bool available = rewardedAvailable;
    const AdInfo info = MakeInfo(AdFormat::RewardedVideo);
    Emit([&] { events.rewardedPerApplication.availabilityChanged.Invoke(available); },
         [&] {
             if (available) {
                 events.rewardedPerFormat.adAvailable.Invoke(info);
             } else {
                 events.rewardedPerFormat.adUnavailable.Invoke();
             }
         });
}

void OfflineAdMediation::ShowRewardedVideo() {
    if (presenting) {
        RefuseShow(AdFormat::RewardedVideo, kAlreadyShowing);
    } else if (!rewardedAvailable) {
        RefuseShow(AdFormat::RewardedVideo, kNothingToShow);
    } else {
        // One load pays for one show. Using it up is also announced as an availability change,
        // through the queue rather than inside this call.
        rewardedAvailable = false;
        Post(0.0, [this] {
            Emit([&] { events.rewardedPerApplication.availabilityChanged.Invoke(false); },
                 [&] { events.rewardedPerFormat.adUnavailable.Invoke(); });
        });
        StartPresentation(AdFormat::RewardedVideo);
    }
}

// --- Showing a full-screen ad

void OfflineAdMediation::RefuseShow(AdFormat format, ErrorCode code) {
    const AdError error = Error(code);
    const AdInfo info = MakeInfo(format);
    // Error and info are captured by value because this method returns before the action runs.
    Post(0.0, [this, format, error, info] {
        if (format == AdFormat::Interstitial) {
            Emit([&] { events.interstitialPerApplication.adShowFailed.Invoke(error); },
                 [&] { events.interstitialPerFormat.adShowFailed.Invoke(error, info); });
        } else {
            Emit([&] { events.rewardedPerApplication.adShowFailed.Invoke(error); },
                 [&] { events.rewardedPerFormat.adShowFailed.Invoke(error, info); });
        }
    });
}

void OfflineAdMediation::StartPresentation(AdFormat format) {
    const std::uint64_t serial = nextSerial++;
    const float duration = format == AdFormat::Interstitial ? behaviour.interstitialSeconds
                                                            : behaviour.rewardedSeconds;
    // The slot is taken here, not when the ad opens, so another show during showDelay is refused
    // with kAlreadyShowing. Negative seconds become zero, which ends the countdown as soon as it
    // is queued.
    presenting = Presentation{format, serial, MakeInfo(format), std::max(0.f, duration)};
    Post(behaviour.showDelay, [this, serial] { Open(serial); });
}

// Gives null once the presentation is over or another has taken its place. The pointer leads into
// presenting and is dead after reset(), so callers copy what they need first.
OfflineAdMediation::Presentation* OfflineAdMediation::Current(std::uint64_t serial) {
    return presenting && presenting->serial == serial ? &*presenting : nullptr;
}

void OfflineAdMediation::Open(std::uint64_t serial) {
    Presentation* shown = Current(serial);
    if (!shown) {
        return;
    }
    // Read at opening and then kept, so a change made during showDelay counts but one made while
    // the ad is on screen does not.
    shown->viewer = behaviour.viewer;
    if (shown->viewer == ViewerBehaviour::ShowFailure) {
        // Copied before reset() destroys the record that shown points to.
        const AdFormat format = shown->format;
        presenting.reset();
        RefuseShow(format, kShowFailed);
        return;
    }
    // Set before the events, so Shown() and Close() already work inside an opened handler.
    shown->opened = true;
    shown->openedAt = Now();
    const AdFormat format = shown->format;
    const AdInfo info = shown->info;
    if (format == AdFormat::Interstitial) {
        Emit([&] { events.interstitialPerApplication.adOpened.Invoke(); },
             [&] { events.interstitialPerFormat.adOpened.Invoke(info); });
        Emit([&] { events.interstitialPerApplication.adShowSucceeded.Invoke(); },
             [&] { events.interstitialPerFormat.adShowSucceeded.Invoke(info); });
    } else {
        Emit([&] { events.rewardedPerApplication.adOpened.Invoke(); },
             [&] { events.rewardedPerFormat.adOpened.Invoke(info); });
        // The per-format group has no started event, hence the empty handler.
        Emit([&] { events.rewardedPerApplication.adStarted.Invoke(); }, [] {});
    }
    EmitImpression(format, info);
    // A handler may have closed or replaced the ad meanwhile.
    shown = Current(serial);
    if (!shown) {
        return;
    }
    if (shown->viewer == ViewerBehaviour::CloseEarly) {
        // Half the duration is the upper limit, so the close comes before a full viewing: with
        // closeEarlyAfter 5 and a duration of 6, the ad closes after 3 seconds. No countdown is
        // queued on this path, so no reward follows.
        const double watched = std::min<double>(behaviour.closeEarlyAfter, shown->duration * 0.5);
        Post(watched, [this, serial] { Dismiss(serial); });
    } else {
        Post(shown->duration, [this, serial] { EndCountdown(serial); });
    }
}

void OfflineAdMediation::EndCountdown(std::uint64_t serial) {
    Presentation* shown = Current(serial);
    if (!shown) {
        return;
    }
    shown->ended = true;
    if (shown->format == AdFormat::RewardedVideo) {
        Emit([&] { events.rewardedPerApplication.adEnded.Invoke(); }, [] {});
    }
    // A Manual ad stays on screen with ended set, and Close() then completes it.
    if (shown->viewer != ViewerBehaviour::Manual) {
        CompleteAndClose(serial);
    }
}

void OfflineAdMediation::Close() {
    // An ad still waiting for showDelay cannot be closed; the call is ignored.
    const Presentation* shown = presenting && presenting->opened ? &*presenting : nullptr;
    if (!shown) {
        return;
    }
    const std::uint64_t serial = shown->serial;
    Post(0.0, [this, serial] {
        // Looked up again when the action runs: a countdown that ended meanwhile counts as a full
        // viewing, and a second press finds the ad gone and does nothing.
        const Presentation* current = Current(serial);
        if (current && current->ended) {
            CompleteAndClose(serial);
        } else {
            Dismiss(serial);
        }
    });
}

// The serial must belong to the current presentation, as the result of Current is used without a
// test. The record is copied and the slot freed before the events, so a close handler can show
// another loaded ad at once.
void OfflineAdMediation::CompleteAndClose(std::uint64_t serial) {
    const Presentation shown = *Current(serial);
    presenting.reset();
    if (shown.format != AdFormat::RewardedVideo) {
        EmitClosed(shown);
        return;
    }
    if (shown.viewer == ViewerBehaviour::RewardAfterClose) {
        EmitClosed(shown);
        // The reward reaches the game in a later frame than the close, as a slow server's would.
        Post(0.0, [this, info = shown.info] { EmitReward(info); });
    } else {
        EmitReward(shown.info);
        EmitClosed(shown);
    }
}

// Closes without a reward, and does nothing if the presentation is already over.
void OfflineAdMediation::Dismiss(std::uint64_t serial) {
    if (const Presentation* current = Current(serial)) {
        const Presentation shown = *current;
        presenting.reset();
        EmitClosed(shown);
    }
}

void OfflineAdMediation::EmitReward(const AdInfo& info) {
    const AdPlacement placement{PlacementOf(AdFormat::RewardedVideo), behaviour.rewardName,
                                behaviour.rewardAmount};
    Emit([&] { events.rewardedPerApplication.adRewarded.Invoke(placement); },
         [&] { events.rewardedPerFormat.adRewarded.Invoke(placement, info); });
}

void OfflineAdMediation::EmitClosed(const Presentation& shown) {
    if (shown.format == AdFormat::Interstitial) {
        Emit([&] { events.interstitialPerApplication.adClosed.Invoke(); },
             [&] { events.interstitialPerFormat.adClosed.Invoke(shown.info); });
    } else {
        Emit([&] { events.rewardedPerApplication.adClosed.Invoke(); },
             [&] { events.rewardedPerFormat.adClosed.Invoke(shown.info); });
    }
}

void OfflineAdMediation::EmitImpression(AdFormat format, const AdInfo& info) {
    ImpressionData data{
        info.auctionId, info.adUnit, info.adNetwork, info.instanceName, PlacementOf(format),
        info.revenue,   ""};
    // Filled last, because the text is built from the other fields.
    data.allData = AllDataOf(data);
    // Raised directly rather than through Emit, so impressions are reported whichever event group
    // is chosen.
    events.impressions.success.Invoke(data);
    events.impressions.dataReady.Invoke(data);
}

std::optional<ShownAd> OfflineAdMediation::Shown() const {
    if (!presenting || !presenting->opened) {
        return std::nullopt;
    }
    // Opened at 100 with a duration of 30, an ad has 18 seconds left at 112. At 135 the result
    // would be -5, which is raised to 0, as a Manual ad can outlast its countdown.
    const double left = presenting->openedAt + presenting->duration - Now();
    return ShownAd{presenting->format, presenting->duration,
                   static_cast<float>(std::max(0.0, left)), presenting->ended};
}

}  // namespace sdk
