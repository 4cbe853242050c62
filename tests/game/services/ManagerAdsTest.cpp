/*
 * Exercises the ads manager against the offline ad SDK: how it loads, shows and reloads each ad
 * format, what it passes back to callers, and which revenue and diagnostic lines it writes. The
 * fixture creates the manager, steps the world so that it starts the SDK, and then lets simulated
 * time run while the SDK raises its events. Fill, viewer and event-group settings steer that SDK,
 * and tests about loading set them before the manager starts. Some tests raise SDK events by hand
 * to reach one handler without an ad being played. Results are read from load counts, analytics
 * and attribution records, and the log.
 */
#include "game/services/ManagerAds.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "sdk/ads/AdEvents.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/attribution/OfflineAttribution.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace {

using sdk::EventGroups;
using sdk::ViewerBehaviour;

class ManagerAdsTest : public ServicesTestWorld {
protected:
    // The manager's start step runs in the next frame, as at start-up.
    ManagerAds& StartManager() {
        ManagerAds& ads = engine::GameObject::Create("ManagerAds").AddComponent<ManagerAds>();
        world.Step(1.0 / 60.0);
        return ads;
    }
    ManagerAds& StartAndLoad() {
        ManagerAds& ads = StartManager();
        // Gives the SDK time to initialise and finish its first loads, so with fill switched on an
        // ad is ready when this returns. Tests that need a setting to affect those loads must
        // change it before calling.
        RunFor(1.5);
        return ads;
    }

    sdk::OfflineAdMediation& Sdk() { return Services().OfflineAds(); }
    // Handed out by reference, so a change reaches the SDK at once, also in the middle of a test,
    // as when fill is switched back on.
    sdk::OfflineAdsBehaviour& Behaviour() { return Sdk().Behaviour(); }
    sdk::AdEvents& Events() { return Sdk().Events(); }
};

// --- Rewarded video: the result contract under every viewer of the stand-in

struct RewardedCase {
    const char* name;
    ViewerBehaviour viewer;
    bool fill;
    EventGroups groups;
    // The values the callback should receive, in order; an empty list means that it must not be
    // called.
    std::vector<bool> calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class ManagerAdsRewardedTest : public ManagerAdsTest,
                               public testing::WithParamInterface<RewardedCase> {};

TEST_P(ManagerAdsRewardedTest, CallsBackAtMostOnceWithWhetherTheVideoPaid) {
    const RewardedCase& c = GetParam();
    Behaviour().viewer = c.viewer;
    Behaviour().rewardedFill = c.fill;
    Behaviour().eventGroups = c.groups;
    ManagerAds& ads = StartAndLoad();

    // Counted after start-up, so the first load is left out and the check below sees only what
    // this request caused.
    const int loads = Sdk().LoadRequests(sdk::AdFormat::RewardedVideo);
    std::vector<bool> calls;
    ads.ShowRewarded([&](bool paid) { calls.push_back(paid); });
    // Keeps running well past the first outcome, so that a second callback, for instance from a
    // late reward, would end up in the list.
    RunFor(15.0);

    // Comparing the whole list checks the number of calls and their values together.
    EXPECT_EQ(calls, c.calls);
    // The event marks a show that was asked for with a video ready, not one that was watched: the
    // ShowFailure case counts 1, the NoFill case 0.
    EXPECT_EQ(AnalyticsCount("VIDEO_REWARD_AD_SHOW"), c.fill ? 1 : 0);
    // Whatever the outcome, exactly one new video is asked for, and the next caller finds it.
    EXPECT_EQ(Sdk().LoadRequests(sdk::AdFormat::RewardedVideo), loads + 1);
    EXPECT_EQ(Sdk().IsRewardedVideoAvailable(), c.fill);
}

// A failed show and a missing video leave the caller without an answer, while an early close
// answers false. In the late reward case the close has already answered false, so the reward that
// follows must not cause a second call. The two per-application cases give the same answers as
// their counterparts with both groups, which shows that the callback does not need the per-format
// events.
INSTANTIATE_TEST_SUITE_P(
    Viewers, ManagerAdsRewardedTest,
    testing::Values(
        RewardedCase{"Watch", ViewerBehaviour::Watch, true, EventGroups::Both, {true}},
        RewardedCase{"CloseEarly", ViewerBehaviour::CloseEarly, true, EventGroups::Both, {false}},
        RewardedCase{"ShowFailure", ViewerBehaviour::ShowFailure, true, EventGroups::Both, {}},
        RewardedCase{"NoFill", ViewerBehaviour::Watch, false, EventGroups::Both, {}},
        RewardedCase{"LateRewardAfterClose",
                     ViewerBehaviour::RewardAfterClose,
                     true,
                     EventGroups::Both,
                     {false}},
        RewardedCase{"WatchPerApplicationOnly",
                     ViewerBehaviour::Watch,
                     true,
                     EventGroups::PerApplication,
                     {true}},
        RewardedCase{"CloseEarlyPerApplicationOnly",
                     ViewerBehaviour::CloseEarly,
                     true,
                     EventGroups::PerApplication,
                     {false}}),
    [](const testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

TEST_F(ManagerAdsTest, NewerRewardedRequestReplacesOneThatNeverRan) {
    // Without fill neither request can show a video, so both callbacks are still unanswered when
    // the events are raised by hand below.
    Behaviour().rewardedFill = false;
    ManagerAds& ads = StartAndLoad();
    std::vector<bool> first;
    std::vector<bool> second;
    ads.ShowRewarded([&](bool paid) { first.push_back(paid); });
    ads.ShowRewarded([&](bool paid) { second.push_back(paid); });
    RunFor(2.0);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());

    // Then a video pays, and closes.
    Events().rewardedPerApplication.adRewarded.Invoke({"DefaultRewardedVideo", "Reward", 1});
    Events().rewardedPerApplication.adClosed.Invoke();
    // The second request took the place of the first, so the payment reaches the newer callback
    // alone, and the reward and close events together produce a single call.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

// --- Interstitial

TEST_F(ManagerAdsTest, InterstitialShowsWhenReadyCallsBackOnCloseAndReloads) {
    ManagerAds& ads = StartAndLoad();
    ASSERT_TRUE(Sdk().IsInterstitialReady());
    const int loads = Sdk().LoadRequests(sdk::AdFormat::Interstitial);
    int closed = 0;
    ads.ShowInterstitial([&] { ++closed; });
    // Checked before time moves on: the event is logged during the call itself, ahead of the ad
    // appearing.
    EXPECT_EQ(AnalyticsCount("INTER_AD_SHOW"), 1);
    RunFor(1.0);
    ASSERT_TRUE(Sdk().Shown());
    // The ad is on screen after a second, but the callback has to wait until it closes.
    EXPECT_EQ(closed, 0);

    // Covers the ad's full length plus a second, which leaves room for the reload that follows the
    // close.
    RunFor(Behaviour().interstitialSeconds + 1.0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Sdk().LoadRequests(sdk::AdFormat::Interstitial), loads + 1);
    EXPECT_TRUE(Sdk().IsInterstitialReady());

    // No interval between interstitials: the next request shows the reloaded one.
    ads.ShowInterstitial(nullptr);
    RunFor(Behaviour().interstitialSeconds + 1.0);
    EXPECT_EQ(AnalyticsCount("INTER_AD_SHOW"), 2);
    // The second ad was requested with a null callback. The count staying at 1 shows both that
    // null is accepted and that the earlier callback is not run again.
    EXPECT_EQ(closed, 1);
}

TEST_F(ManagerAdsTest, InterstitialNotReadyTurnsIntoALoadAndForgetsTheCallback) {
    // Set before the manager starts, so the loads at start-up fail as well and no interstitial is
    // ready when one is requested.
    Behaviour().interstitialFill = false;
    ManagerAds& ads = StartAndLoad();
    const int loads = Sdk().LoadRequests(sdk::AdFormat::Interstitial);
    int called = 0;
    ads.ShowInterstitial([&] { ++called; });
    // The request asks for its load immediately, with no time passing between the call and this
    // check.
    EXPECT_EQ(Sdk().LoadRequests(sdk::AdFormat::Interstitial), loads + 1);
    EXPECT_EQ(AnalyticsCount("INTER_AD_SHOW"), 0);

    // With fill back on, two seconds are enough for an interstitial to become ready, so the next
    // request really shows one.
    Behaviour().interstitialFill = true;
    RunFor(2.0);
    ads.ShowInterstitial(nullptr);
    RunFor(Behaviour().interstitialSeconds + 1.0);
    EXPECT_EQ(AnalyticsCount("INTER_AD_SHOW"), 1);
    // The ad shown above belongs to the later request. If the refused request had left its
    // callback behind, this close would have run it long after its caller had moved on.
    EXPECT_EQ(called, 0);
}

TEST_F(ManagerAdsTest, LoadFailuresReloadOncePerFailureWhenBothGroupsArrive) {
    Behaviour().interstitialFill = false;
    Behaviour().bannerFill = false;
    StartManager();
    RunFor(3.0);

    // Interstitials retry on the per-application failure, banners on the per-format one.
    const int interstitialFailures =
        LinesStartingWith("[ManagerAds] I got InterstitialAdLoadFailedEvent");
    // Several failures are needed to show that retrying goes on after the first one; the
    // equalities below would say little about a single attempt.
    EXPECT_GT(interstitialFailures, 2);
    EXPECT_EQ(LinesStartingWith("[ManagerAds] I got InterstitialOnAdLoadFailed"),
              interstitialFailures);
    // One load at start-up plus one for each failure: three failures make four loads. Both event
    // groups report the same failure, so reloading from both handlers would push the count higher.
    // A new retry belongs in one of the two handlers, not in both.
    EXPECT_EQ(Sdk().LoadRequests(sdk::AdFormat::Interstitial), 1 + interstitialFailures);

    const int bannerFailures = LinesStartingWith("[ManagerAds] I got BannerOnAdLoadFailedEvent");
    EXPECT_GT(bannerFailures, 2);
    EXPECT_EQ(LinesStartingWith("[ManagerAds] I got BannerAdLoadFailedEvent"), bannerFailures);
    // The same sum as for interstitials, though here the per-format handler is the one that
    // reloads. Moving the retry to the other group is fine only if it is taken out of this one.
    EXPECT_EQ(Sdk().LoadRequests(sdk::AdFormat::Banner), 1 + bannerFailures);
    EXPECT_FALSE(Sdk().IsBannerShown());
}

// --- Start-up, banner, pause

class ManagerAdsStartTest : public ManagerAdsTest, public testing::WithParamInterface<bool> {};

TEST_P(ManagerAdsStartTest, StartsTheSdkWithTheKeyOfItsModeAndShowsTheBanner) {
    const bool testMode = GetParam();
    ManagerAds& ads = engine::GameObject::Create("ManagerAds").AddComponent<ManagerAds>();
    // Set as soon as the component is added, before a frame has run, so other objects can reach
    // the manager ahead of its start step.
    EXPECT_EQ(ManagerAds::ins.Get(), &ads);
    // Set like an editor value, after creation and before the start step.
    ads.enableTestMode = testMode;
    ads.bannerPosition = sdk::BannerPosition::Top;
    RunFor(1.0);

    const sdk::SdkSettings::Ads& settings = Services().Settings().ads;
    // The key is picked in the start step from the flag set above: the test key in test mode,
    // otherwise the Android key. Setting the flag after that step would come too late for this
    // choice.
    const std::string& expected = testMode ? settings.testAppKey : settings.appKeyAndroid;
    EXPECT_EQ(ads.appKey, expected);
    // Checks the key that the SDK received as well as the one kept in the manager, since the two
    // could differ.
    EXPECT_EQ(Sdk().InitializedKey(), expected);
    EXPECT_TRUE(Sdk().IsBannerShown());
    EXPECT_EQ(Sdk().ShownBannerPosition(), sdk::BannerPosition::Top);
}

INSTANTIATE_TEST_SUITE_P(Modes, ManagerAdsStartTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "TestMode" : "Live";
                         });

TEST_F(ManagerAdsTest, SurvivesSceneLoads) {
    world.Scenes().RegisterScene("Game", [](engine::Scene&) {});
    ManagerAds& ads = StartManager();
    world.Scenes().LoadScene("Game");
    RunFor(0.1);
    // The Game scene's builder creates nothing, so a reference that still points to the same
    // object means the manager was carried over and not built again.
    EXPECT_EQ(ManagerAds::ins.Get(), &ads);
}

TEST_F(ManagerAdsTest, ForwardsTheApplicationsPauseStateAfterASceneLoad) {
    world.Scenes().RegisterScene("Game", [](engine::Scene&) {});
    StartManager();
    // The scene is changed first, so the pause reaches a manager whose original scene has been
    // replaced; it must still be listening.
    world.Scenes().LoadScene("Game");
    RunFor(0.1);

    world.SetApplicationPaused(true);
    EXPECT_TRUE(Sdk().IsPaused());
    // The platform may report one change twice (minimised, then unfocused): one line.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_FALSE(Sdk().IsPaused());
    EXPECT_EQ(LinesStartingWith("[ManagerAds] OnApplicationPause = True"), 1);
    EXPECT_EQ(LinesStartingWith("[ManagerAds] OnApplicationPause = False"), 1);
}

// --- Revenue

TEST_F(ManagerAdsTest, ImpressionRevenueGoesToAnalyticsAndAttribution) {
    // Takes the revenue off the banner shown at start-up; otherwise its impression could already
    // be counted before the test raises its own.
    Behaviour().bannerRevenue.reset();
    StartAndLoad();
    // The banner's impression carried no revenue: nothing reported.
    EXPECT_EQ(AnalyticsCount("ad_impression"), 0);
    EXPECT_TRUE(Services().OfflineAttributionSink().Records().empty());

    // Each field has its own value, so a report that mixes up two of them fails.
    const sdk::ImpressionData paid{"a1", "rewarded_video", "netA", "bidder", "Place", 0.5, "{}"};
    Events().impressions.success.Invoke(paid);
    // The success event alone must report nothing; the report belongs to the data-ready event. If
    // both handlers reported, an impression that raises both would be counted twice.
    EXPECT_EQ(AnalyticsCount("ad_impression"), 0);
    Events().impressions.dataReady.Invoke(paid);

    const auto& records = Services().OfflineAnalyticsSink().Records();
    ASSERT_EQ(records.back().name, "ad_impression");
    const sdk::SdkSettings::Ads& settings = Services().Settings().ads;
    // The order matters, since the loop below compares by position. The names do not mirror the
    // impression one to one: ad_unit_name carries the ad unit, rewarded_video, while ad_format
    // carries bidder, the fourth value of the impression above.
    const std::vector<std::pair<std::string, std::variant<std::string, double>>> expected = {
        {"ad_platform", settings.platformName},
        {"ad_source", std::string("netA")},
        {"ad_unit_name", std::string("rewarded_video")},
        {"ad_format", std::string("bidder")},
        {"currency", std::string("USD")},
        {"value", 0.5},
    };
    // Stops the test when the counts differ, because the loop would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(records.back().parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records.back().parameters[i].name, expected[i].first);
        EXPECT_EQ(records.back().parameters[i].value, expected[i].second);
    }

    // Stops here if there is no record, since the next line takes the first one.
    ASSERT_EQ(Services().OfflineAttributionSink().Records().size(), 1u);
    const sdk::AdRevenue& revenue = Services().OfflineAttributionSink().Records()[0];
    EXPECT_EQ(revenue.source, settings.revenueSourceName);
    // An exact comparison works because 0.5 has an exact binary form and is passed on without any
    // arithmetic.
    EXPECT_EQ(revenue.revenue, 0.5);
    EXPECT_EQ(revenue.currency, "USD");
    EXPECT_EQ(revenue.network, "netA");
    EXPECT_EQ(revenue.unit, "rewarded_video");
    EXPECT_EQ(revenue.placement, "Place");

    // A copy that differs only in its missing revenue. Both counts stay at 1, so such an
    // impression is skipped and not reported as zero.
    sdk::ImpressionData unpaid = paid;
    unpaid.revenue.reset();
    Events().impressions.dataReady.Invoke(unpaid);
    EXPECT_EQ(AnalyticsCount("ad_impression"), 1);
    EXPECT_EQ(Services().OfflineAttributionSink().Records().size(), 1u);
}

TEST_F(ManagerAdsTest, EachShownAdReportsItsRevenueOnce) {
    Behaviour().bannerRevenue.reset();
    ManagerAds& ads = StartAndLoad();
    ads.ShowInterstitial(nullptr);
    // Lets the interstitial finish before the video is requested, so the two ads do not overlap.
    RunFor(Behaviour().interstitialSeconds + 1.0);
    ads.ShowRewarded([](bool) {});
    RunFor(Behaviour().rewardedSeconds + 1.0);
    // One interstitial and one video give two reports; the banner adds none because its revenue
    // was cleared. A handler that reported twice for one ad would give more.
    EXPECT_EQ(AnalyticsCount("ad_impression"), 2);
    EXPECT_EQ(Services().OfflineAttributionSink().Records().size(), 2u);
}

// --- One diagnostic line per SDK event, word for word

TEST_F(ManagerAdsTest, EverySdkEventWritesItsDiagnosticLine) {
    StartAndLoad();
    sdk::AdEvents& e = Events();
    // Short, distinct values make it easy to see in a failure which argument ended up in the wrong
    // place.
    const sdk::AdInfo info{"auction-9", "unit", "net", "inst", 0.25};
    const sdk::AdError error{42, "broken pipe"};
    const sdk::AdPlacement place{"Place", "Gems", 7};
    const sdk::ImpressionData impression{"a1", "unit", "net", "inst", "Place", 0.5, "{\"k\":1}"};
    // The expected lines reuse the types' own text form, so this test fixes the wording around
    // those values and not their inner format.
    const std::string I = info.ToString();
    const std::string E = error.ToString();
    const std::string P = place.ToString();
    const std::string T = "[ManagerAds] I got ";

    // Pairs a function that raises one SDK event with the lines it has to produce, in order. The
    // functions capture the locals above by reference, so the table must not outlive this test.
    struct Row {
        std::function<void()> raise;
        std::vector<std::string> lines;
    };
    // The texts are matched letter by letter, including the spelling Rearded and the placement
    // joined directly to the word before it. Spacing counts too: most error lines have two spaces
    // in "code :  42", while the per-application load failures of interstitials and banners write
    // "code: 42". A change to a message in the manager needs the same change here.
    const Row rows[] = {
        {[&] { e.sdkInitializationCompleted.Invoke(); }, {T + "SdkInitializationCompletedEvent"}},
        // Rewarded, per format.
        {[&] { e.rewardedPerFormat.adOpened.Invoke(info); },
         {T + "ReardedVideoOnAdOpenedEvent With AdInfo " + I}},
        {[&] { e.rewardedPerFormat.adClosed.Invoke(info); },
         {T + "ReardedVideoOnAdClosedEvent With AdInfo " + I}},
        {[&] { e.rewardedPerFormat.adAvailable.Invoke(info); },
         {T + "ReardedVideoOnAdAvailable With AdInfo " + I}},
        {[&] { e.rewardedPerFormat.adUnavailable.Invoke(); }, {T + "ReardedVideoOnAdUnavailable"}},
        {[&] { e.rewardedPerFormat.adShowFailed.Invoke(error, info); },
         {T + "ReardedVideoOnAdShowFailedEvent With Error " + E + " And AdInfo " + I}},
        {[&] { e.rewardedPerFormat.adRewarded.Invoke(place, info); },
         {T + "ReardedVideoOnAdRewardedEvent With Placement" + P + "And AdInfo " + I}},
        {[&] { e.rewardedPerFormat.adClicked.Invoke(place, info); },
         {T + "ReardedVideoOnAdClickedEvent With Placement" + P + "And AdInfo " + I}},
        // Rewarded, per application.
        {[&] { e.rewardedPerApplication.availabilityChanged.Invoke(true); },
         {T + "RewardedVideoAvailabilityChangedEvent, value = True"}},
        {[&] { e.rewardedPerApplication.availabilityChanged.Invoke(false); },
         {T + "RewardedVideoAvailabilityChangedEvent, value = False"}},
        {[&] { e.rewardedPerApplication.adOpened.Invoke(); }, {T + "RewardedVideoAdOpenedEvent"}},
        {[&] { e.rewardedPerApplication.adRewarded.Invoke(place); },
         {T + "RewardedVideoAdRewardedEvent, amount = 7 name = Gems"}},
        {[&] { e.rewardedPerApplication.adClosed.Invoke(); }, {T + "RewardedVideoAdClosedEvent"}},
        {[&] { e.rewardedPerApplication.adStarted.Invoke(); }, {T + "RewardedVideoAdStartedEvent"}},
        {[&] { e.rewardedPerApplication.adEnded.Invoke(); }, {T + "RewardedVideoAdEndedEvent"}},
        {[&] { e.rewardedPerApplication.adShowFailed.Invoke(error); },
         {T + "RewardedVideoAdShowFailedEvent, code :  42, description : broken pipe"}},
        {[&] { e.rewardedPerApplication.adClicked.Invoke(place); },
         {T + "RewardedVideoAdClickedEvent, name = Gems"}},
        // Rewarded, demand only.
        {[&] { e.rewardedDemandOnly.adLoaded.Invoke("id5"); },
         {T + "RewardedVideoAdLoadedDemandOnlyEvent for instance: id5"}},
        {[&] { e.rewardedDemandOnly.adLoadFailed.Invoke("id5", error); },
         {T + "RewardedVideoAdLoadFailedDemandOnlyEvent for instance: id5, code :  42, "
              "description : broken pipe"}},
        {[&] { e.rewardedDemandOnly.adOpened.Invoke("id5"); },
         {T + "RewardedVideoAdOpenedDemandOnlyEvent for instance: id5"}},
        {[&] { e.rewardedDemandOnly.adRewarded.Invoke("id5"); },
         {T + "RewardedVideoAdRewardedDemandOnlyEvent for instance: id5"}},
        {[&] { e.rewardedDemandOnly.adClosed.Invoke("id5"); },
         {T + "RewardedVideoAdClosedDemandOnlyEvent for instance: id5"}},
        {[&] { e.rewardedDemandOnly.adShowFailed.Invoke("id5", error); },
         {T + "RewardedVideoAdShowFailedDemandOnlyEvent for instance: id5, code :  42, "
              "description : broken pipe"}},
        {[&] { e.rewardedDemandOnly.adClicked.Invoke("id5"); },
         {T + "RewardedVideoAdClickedDemandOnlyEvent for instance: id5"}},
        // Interstitial, per format.
        {[&] { e.interstitialPerFormat.adReady.Invoke(info); },
         {T + "InterstitialOnAdReadyEvent With AdInfo " + I}},
        {[&] { e.interstitialPerFormat.adLoadFailed.Invoke(error); },
         {T + "InterstitialOnAdLoadFailed With Error " + E}},
        {[&] { e.interstitialPerFormat.adOpened.Invoke(info); },
         {T + "InterstitialOnAdOpenedEvent With AdInfo " + I}},
        {[&] { e.interstitialPerFormat.adClicked.Invoke(info); },
         {T + "InterstitialOnAdClickedEvent With AdInfo " + I}},
        {[&] { e.interstitialPerFormat.adShowSucceeded.Invoke(info); },
         {T + "InterstitialOnAdShowSucceededEvent With AdInfo " + I}},
        {[&] { e.interstitialPerFormat.adShowFailed.Invoke(error, info); },
         {T + "InterstitialOnAdShowFailedEvent With Error " + E + " And AdInfo " + I}},
        {[&] { e.interstitialPerFormat.adClosed.Invoke(info); },
         {T + "InterstitialOnAdClosedEvent With AdInfo " + I}},
        // Interstitial, per application.
        {[&] { e.interstitialPerApplication.adReady.Invoke(); }, {T + "InterstitialAdReadyEvent"}},
        {[&] { e.interstitialPerApplication.adLoadFailed.Invoke(error); },
         {T + "InterstitialAdLoadFailedEvent, code: 42, description : broken pipe"}},
        {[&] { e.interstitialPerApplication.adShowSucceeded.Invoke(); },
         {T + "InterstitialAdShowSucceededEvent"}},
        {[&] { e.interstitialPerApplication.adShowFailed.Invoke(error); },
         {T + "InterstitialAdShowFailedEvent, code :  42, description : broken pipe"}},
        {[&] { e.interstitialPerApplication.adClicked.Invoke(); },
         {T + "InterstitialAdClickedEvent"}},
        {[&] { e.interstitialPerApplication.adOpened.Invoke(); },
         {T + "InterstitialAdOpenedEvent"}},
        {[&] { e.interstitialPerApplication.adClosed.Invoke(); },
         {T + "InterstitialAdClosedEvent"}},
        // Interstitial, demand only.
        {[&] { e.interstitialDemandOnly.adReady.Invoke("id5"); },
         {T + "InterstitialAdReadyDemandOnlyEvent for instance: id5"}},
        {[&] { e.interstitialDemandOnly.adLoadFailed.Invoke("id5", error); },
         {T + "InterstitialAdLoadFailedDemandOnlyEvent for instance: id5, error code: 42,error "
              "description : broken pipe"}},
        {[&] { e.interstitialDemandOnly.adShowFailed.Invoke("id5", error); },
         {T + "InterstitialAdShowFailedDemandOnlyEvent for instance: id5, error code :  42,error "
              "description : broken pipe"}},
        {[&] { e.interstitialDemandOnly.adClicked.Invoke("id5"); },
         {T + "InterstitialAdClickedDemandOnlyEvent for instance: id5"}},
        {[&] { e.interstitialDemandOnly.adOpened.Invoke("id5"); },
         {T + "InterstitialAdOpenedDemandOnlyEvent for instance: id5"}},
        {[&] { e.interstitialDemandOnly.adClosed.Invoke("id5"); },
         {T + "InterstitialAdClosedDemandOnlyEvent for instance: id5"}},
        // Banner, per format.
        {[&] { e.bannerPerFormat.adLoaded.Invoke(info); },
         {T + "BannerOnAdLoadedEvent With AdInfo " + I}},
        {[&] { e.bannerPerFormat.adLoadFailed.Invoke(error); },
         {T + "BannerOnAdLoadFailedEvent With Error " + E}},
        {[&] { e.bannerPerFormat.adClicked.Invoke(info); },
         {T + "BannerOnAdClickedEvent With AdInfo " + I}},
        {[&] { e.bannerPerFormat.adScreenPresented.Invoke(info); },
         {T + "BannerOnAdScreenPresentedEvent With AdInfo " + I}},
        {[&] { e.bannerPerFormat.adScreenDismissed.Invoke(info); },
         {T + "BannerOnAdScreenDismissedEvent With AdInfo " + I}},
        {[&] { e.bannerPerFormat.adLeftApplication.Invoke(info); },
         {T + "BannerOnAdLeftApplicationEvent With AdInfo " + I}},
        // Banner, per application.
        {[&] { e.bannerPerApplication.adLoaded.Invoke(); }, {T + "BannerAdLoadedEvent"}},
        {[&] { e.bannerPerApplication.adLoadFailed.Invoke(error); },
         {T + "BannerAdLoadFailedEvent, code: 42, description : broken pipe"}},
        {[&] { e.bannerPerApplication.adClicked.Invoke(); }, {T + "BannerAdClickedEvent"}},
        {[&] { e.bannerPerApplication.adScreenPresented.Invoke(); },
         {T + "BannerAdScreenPresentedEvent"}},
        {[&] { e.bannerPerApplication.adScreenDismissed.Invoke(); },
         {T + "BannerAdScreenDismissedEvent"}},
        {[&] { e.bannerPerApplication.adLeftApplication.Invoke(); },
         {T + "BannerAdLeftApplicationEvent"}},
        // Offerwall: no tag.
        {[&] { e.offerwall.opened.Invoke(); }, {"I got OfferwallOpenedEvent"}},
        {[&] { e.offerwall.closed.Invoke(); }, {"I got OfferwallClosedEvent"}},
        {[&] { e.offerwall.showFailed.Invoke(error); },
         {"I got OfferwallShowFailedEvent, code :  42, description : broken pipe"}},
        {[&] {
             // The credits arrive as named numbers, and the line prints the entries called credits
             // and totalCredits.
             e.offerwall.adCredited.Invoke({{"credits", 3}, {"totalCredits", 10}});
         },
         {"I got OfferwallAdCreditedEvent, current credits = 3 totalCredits = 10"}},
        {[&] { e.offerwall.getCreditsFailed.Invoke(error); },
         {"I got GetOfferwallCreditsFailedEvent, code :  42, description : broken pipe"}},
        {[&] { e.offerwall.available.Invoke(true); },
         {"I got OfferwallAvailableEvent, value = True"}},
        // Impressions.
        {[&] { e.impressions.success.Invoke(impression); },
         {T + "ImpressionSuccessEvent ToString(): " + impression.ToString(),
          T + "ImpressionSuccessEvent allData: {\"k\":1}"}},
        {[&] { e.impressions.dataReady.Invoke(impression); },
         {T + "ImpressionDataReadyEvent ToString(): " + impression.ToString(),
          T + "ImpressionDataReadyEvent allData: {\"k\":1}"}},
    };

    for (const Row& row : rows) {
        // Names the row in a failure by its first expected line, since the table has no other
        // label.
        SCOPED_TRACE(row.lines.front());
        // Cleared for each row, so lines from start-up or from the row before are not taken for
        // this event's output. The loop does not step the world, so only what is logged while the
        // event is being raised gets compared.
        log.Clear();
        row.raise();
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.Lines()) {
            // These lines are plain information, the ones about failures included; a warning or an
            // error fails the row.
            EXPECT_EQ(line.level, engine::LogLevel::Info);
            lines.push_back(line.text);
        }
        // Comparing the complete list also catches an extra line, such as two handlers attached to
        // one event. The two impression rows are the ones that expect two lines, first the summary
        // and then the raw data.
        EXPECT_EQ(lines, row.lines);
    }
}

}  // namespace
