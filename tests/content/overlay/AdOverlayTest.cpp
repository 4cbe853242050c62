/*
 * Plays an offline interstitial in a stepped world and drives the overlay through it: load, show,
 * press the close button, and check that both the ad and its card are gone.
 */
#include <gtest/gtest.h>

#include "content/overlay/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/core/SdkServices.h"

using namespace engine;

namespace {

TEST(AdOverlayTest, ShowsTheCountdownAndItsCloseButtonEndsTheAd) {
    World world;
    content::AdOverlay& overlay = content::AdOverlay::Build();
    sdk::OfflineAdMediation& ads = sdk::SdkServices::Current().OfflineAds();
    ads.Init(sdk::SdkServices::Current().Settings().ads.appKeyAndroid);
    ads.LoadInterstitial();
    // Loading needs world time, so step until the ad is ready. The cap of 600 steps of 1/60 s
    // gives it 10 s, after which a stuck load fails the assertion below instead of hanging.
    for (int i = 0; i < 600 && !ads.IsInterstitialReady(); ++i) {
        world.Step(1 / 60.);
    }
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    world.RunFor(0.4);
    ASSERT_TRUE(overlay.card->ActiveSelf());
    EXPECT_NE(overlay.countdown->text.find("Ends in"), std::string::npos);
    world.RunFor(1.0);
    EXPECT_TRUE(ads.Shown()) << "the viewer, not a timer, closes the ad on the desktop";

    Transform* close = overlay.card->GetTransform().Find("Panel")->Find("AdCloseButton");
    const glm::vec2 centre = RectTransform::Of(close->GetGameObject())->ScreenRect().Center();
    EventSystem::Current().PointerDown(centre);
    EventSystem::Current().PointerUp(centre);
    world.RunFor(0.1);
    EXPECT_FALSE(ads.Shown());
    EXPECT_FALSE(overlay.card->ActiveSelf());
}

}  // namespace
