/*
 * Runs the offline ad mediation in simulated time and compares the events it sends with expected
 * lists. The fixture joins one OfflineAdMediation to a Tracer, which turns events into short text
 * lines in order of arrival. A test sets the behaviour, loads, shows, and then lets time pass with
 * RunFor, because results are delivered as the world runs. State such as availability is also read
 * directly, since it can change before the matching event arrives.
 */
#include "sdk/ads/OfflineAdMediation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

constexpr const char* kKey = "0123abcd";
// Has to match the line that Tracer writes for a reward: the reward's name, then " x" and the
// amount, here Reward and 1.
const std::string kReward = "rewarded Reward x1";

// Writes down the SDK's events in order: per-application ones by name, per-format ones with
// "F:" in front, interstitial ones with "i:" in front.
class Tracer {
public:
    // The handlers keep a pointer to this Tracer, so it must stay at the same address and must not
    // be copied or moved while it is subscribed.
    explicit Tracer(OfflineAdMediation& ads) {
        AdEvents& e = ads.Events();
        auto& app = e.rewardedPerApplication;
        On(app.availabilityChanged,
           [this](bool value) { lines.push_back(value ? "available" : "unavailable"); });
        Name(app.adOpened, "opened");
        Name(app.adStarted, "started");
        Name(app.adEnded, "ended");
        On(app.adRewarded, [this](const AdPlacement& p) {
            lines.push_back("rewarded " + p.rewardName + " x" + std::to_string(p.rewardAmount));
        });
        Name(app.adClosed, "closed");
        Failure(app.adShowFailed, "showFailed ");
        Name(e.rewardedPerFormat.adRewarded, "F:rewarded");
        Name(e.rewardedPerFormat.adClosed, "F:closed");
        auto& inter = e.interstitialPerApplication;
        Name(inter.adReady, "i:ready");
        Failure(inter.adLoadFailed, "i:loadFailed ");
        Name(inter.adOpened, "i:opened");
        Name(inter.adShowSucceeded, "i:showSucceeded");
        Name(inter.adClosed, "i:closed");
        Failure(inter.adShowFailed, "i:showFailed ");
        // Banner events are marked with "b:" in front.
        Name(e.bannerPerApplication.adLoaded, "b:loaded");
        Failure(e.bannerPerApplication.adLoadFailed, "b:loadFailed ");
        // Impressions go to a list of their own, so they do not disturb the comparisons of whole
        // event sequences.
        On(e.impressions.dataReady,
           [this](const ImpressionData& data) { impressions.push_back(data); });
    }

    // Compares whole lines, so a failure has to be asked for with its code, as in "showFailed
    // 1003".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;
    std::vector<ImpressionData> impressions;

private:
    template <class... A, class F>
    void On(Event<A...>& event, F handler) {
        subscriptions.push_back(event.Subscribe(handler));
    }
    template <class... A>
    void Name(Event<A...>& event, std::string name) {
        // The name is captured by value because the parameter is gone by the time the event fires.
        // The event's own arguments are ignored.
        On(event, [this, name](A...) { lines.push_back(name); });
    }
    void Failure(Event<const AdError&>& event, std::string prefix) {
        On(event,
           [this, prefix](const AdError& e) { lines.push_back(prefix + std::to_string(e.code)); });
    }

    // Declared last and so destroyed first, before the lists that the handlers write to.
    std::vector<Subscription> subscriptions;
};

// With both groups on, one ad reports its reward and its close twice, once per group. One group
// keeps the expected sequences short.
OfflineAdsBehaviour PerApplicationOnly() {
    OfflineAdsBehaviour behaviour;
    behaviour.eventGroups = EventGroups::PerApplication;
    return behaviour;
}

class OfflineAdMediationTest : public SdkTestWorld {
protected:
    // Members are built before this body runs, so the tracer is already listening when Init is
    // called.
    OfflineAdMediationTest() { ads.Init(kKey); }

    // Clears the lines after the load, so that a test sees only what the show adds. Impressions
    // are kept.
    void LoadRewarded() {
        ads.LoadRewardedVideo();
        RunFor(1.0);
        trace.lines.clear();
    }

    OfflineAdMediation ads{PerApplicationOnly()};
    Tracer trace{ads};
};

TEST_F(OfflineAdMediationTest, ViewerBehaviourShapesTheRewardedVideosEvents) {
    struct Case {
        ViewerBehaviour viewer;
        std::vector<std::string> events;
    };
    // The order inside each list is the point: Watch pays before the close and RewardAfterClose
    // pays after it. CloseEarly has neither an end nor a reward. ShowFailure does not open, yet
    // the loaded video is still used up.
    const Case cases[] = {
        {ViewerBehaviour::Watch, {"unavailable", "opened", "started", "ended", kReward, "closed"}},
        {ViewerBehaviour::CloseEarly, {"unavailable", "opened", "started", "closed"}},
        {ViewerBehaviour::ShowFailure, {"unavailable", "showFailed 1005"}},
        {ViewerBehaviour::RewardAfterClose,
         {"unavailable", "opened", "started", "ended", "closed", kReward}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToText(c.viewer)));
        ads.Behaviour().viewer = c.viewer;
        LoadRewarded();
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());

        ads.ShowRewardedVideo();
        // The video counts as used as soon as the show is requested, before any time has passed.
        EXPECT_FALSE(ads.IsRewardedVideoAvailable());
        RunFor(10.0);
        EXPECT_EQ(trace.lines, c.events);
        EXPECT_FALSE(ads.Shown());
    }
}

TEST_F(OfflineAdMediationTest, RewardedVideoPlaysToTheEndWhileTheGameIsPaused) {
    // Set before the load, so loading as well as playing has to go on while game time stands
    // still.
    engine::Time::timeScale = 0.f;
    LoadRewarded();
    ads.ShowRewardedVideo();
    RunFor(10.0);
    EXPECT_EQ(trace.Count(kReward), 1);
    EXPECT_EQ(trace.Count("closed"), 1);
}

TEST_F(OfflineAdMediationTest, EventGroupsChooseWhichEventsOfOneAdArrive) {
    struct Case {
        EventGroups groups;
        int perApplication;
        int perFormat;
    };
    const Case cases[] = {
        {EventGroups::Both, 1, 1},
        {EventGroups::PerApplication, 1, 0},
        {EventGroups::PerFormat, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToText(c.groups)));
        // The groups are switched on the live object after Init, and the next ad must follow the
        // new choice.
        ads.Behaviour().eventGroups = c.groups;
        LoadRewarded();
        ads.ShowRewardedVideo();
        RunFor(10.0);
        EXPECT_EQ(trace.Count(kReward), c.perApplication);
        EXPECT_EQ(trace.Count("closed"), c.perApplication);
        EXPECT_EQ(trace.Count("F:rewarded"), c.perFormat);
        EXPECT_EQ(trace.Count("F:closed"), c.perFormat);
    }
}

TEST_F(OfflineAdMediationTest, ShowingWithNothingLoadedFailsLater) {
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();
    // The failure does not arrive inside the show call; it comes once the world runs. Both formats
    // report 1003, in the order of the calls.
    EXPECT_TRUE(trace.lines.empty());
    RunFor(0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"showFailed 1003", "i:showFailed 1003"}));
}

TEST_F(OfflineAdMediationTest, ManualViewerClosesThroughTheOverlay) {
    ads.Behaviour().viewer = ViewerBehaviour::Manual;
    const float length = ads.Behaviour().rewardedSeconds;

    // Closed halfway: no reward.
    LoadRewarded();
    ads.ShowRewardedVideo();
    // Runs just past the delay, so the ad is on screen and its countdown has barely begun.
    RunFor(ads.Behaviour().showDelay + 0.05);
    ASSERT_TRUE(ads.Shown());
    EXPECT_EQ(ads.Shown()->format, AdFormat::RewardedVideo);
    RunFor(length / 2);
    // About 0.05 seconds had already passed before the half-length run, so a little less than half
    // is left. The tolerance of 0.1 covers this and the rounding to whole frames.
    EXPECT_NEAR(ads.Shown()->secondsLeft, length / 2, 0.1);
    EXPECT_FALSE(ads.Shown()->finished);
    ads.Close();
    RunFor(0.1);
    EXPECT_FALSE(ads.Shown());
    EXPECT_EQ(trace.Count(kReward), 0);
    EXPECT_EQ(trace.Count("closed"), 1);

    // Left on screen past the countdown: it waits for the close button, then pays.
    LoadRewarded();
    ads.ShowRewardedVideo();
    RunFor(length + 2.0);
    ASSERT_TRUE(ads.Shown());
    EXPECT_TRUE(ads.Shown()->finished);
    // An exact zero although the run went past the end: the countdown stops there and does not
    // turn negative.
    EXPECT_EQ(ads.Shown()->secondsLeft, 0.f);
    EXPECT_EQ(trace.Count(kReward), 0);
    ads.Close();
    RunFor(0.1);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"unavailable", "opened", "started", "ended",
                                                     kReward, "closed"}));
}

TEST_F(OfflineAdMediationTest, LoadsFailWithoutFillOrWithoutAValidKey) {
    struct Case {
        const char* key;
        bool fill;
        std::vector<std::string> events;
    };
    // Code 1002 stands for no fill and 1001 for a refused key. A failed rewarded load has no
    // failure line here and shows up as "unavailable".
    const Case cases[] = {
        {kKey, true, {"i:ready", "available", "b:loaded"}},
        {kKey, false, {"i:loadFailed 1002", "unavailable", "b:loadFailed 1002"}},
        {"NOT-A-KEY", true, {"i:loadFailed 1001", "unavailable", "b:loadFailed 1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(c.fill ? " fill" : " no fill"));
        // Each case needs its own mediation, because the fixture's one has already been given a
        // key.
        OfflineAdMediation sdk{PerApplicationOnly()};
        Tracer events(sdk);
        sdk.Init(c.key);
        sdk.Behaviour().interstitialFill = sdk.Behaviour().rewardedFill =
            sdk.Behaviour().bannerFill = c.fill;

        sdk.LoadInterstitial();
        // The short gaps give each load a head start on the next, so results arrive as
        // interstitial, rewarded, banner. The indexes 0, 1 and 2 into the expected events below
        // rely on that order.
        RunFor(0.1);
        sdk.LoadRewardedVideo();
        RunFor(0.1);
        sdk.LoadBanner(BannerSize::Banner, BannerPosition::Top);
        RunFor(1.0);
        EXPECT_EQ(events.lines, c.events);
        EXPECT_EQ(sdk.IsInterstitialReady(), c.events[0] == "i:ready");
        EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.events[1] == "available");
        EXPECT_EQ(sdk.IsBannerShown(), c.events[2] == "b:loaded");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "application key 'NOT-A-KEY'"));
}

TEST_F(OfflineAdMediationTest, InterstitialIsUsedUpByItsShowAndReportsItsImpression) {
    // A quarter has an exact binary form, so the revenue can be compared for equality and found as
    // 0.25 in the text.
    ads.Behaviour().interstitialRevenue = 0.25;
    ads.LoadInterstitial();
    RunFor(1.0);
    ASSERT_TRUE(ads.IsInterstitialReady());
    trace.lines.clear();

    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    RunFor(ads.Behaviour().interstitialSeconds + 1.0);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"i:opened", "i:showSucceeded", "i:closed"}));
    ASSERT_EQ(trace.impressions.size(), 1u);
    EXPECT_EQ(trace.impressions[0].revenue, 0.25);
    EXPECT_EQ(trace.impressions[0].adUnit, "interstitial");
    EXPECT_NE(trace.impressions[0].allData.find("\"revenue\":0.25"), std::string::npos);

    // Without a revenue value the impression still comes, only without it.
    ads.Behaviour().interstitialRevenue.reset();
    ads.LoadInterstitial();
    RunFor(1.0);
    ads.ShowInterstitial();
    RunFor(ads.Behaviour().interstitialSeconds + 1.0);
    // The list still holds the first impression, so the new one is at index 1.
    ASSERT_EQ(trace.impressions.size(), 2u);
    EXPECT_FALSE(trace.impressions[1].revenue);
}

TEST_F(OfflineAdMediationTest, DestroyedBannerNeverShowsFromAnEarlierLoad) {
    ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
    // Destroyed before any time passes, while the load is still pending. The load must be dropped,
    // not merely hidden once it arrives.
    ads.DestroyBanner();
    RunFor(1.0);
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_EQ(trace.Count("b:loaded"), 0);

    // A later load works again, so destroying cancels only the load that came before it.
    ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
    RunFor(1.0);
    EXPECT_TRUE(ads.IsBannerShown());
    EXPECT_EQ(ads.ShownBannerPosition(), BannerPosition::Top);
    ads.DestroyBanner();
    EXPECT_FALSE(ads.IsBannerShown());
}

}  // namespace
}  // namespace sdk
