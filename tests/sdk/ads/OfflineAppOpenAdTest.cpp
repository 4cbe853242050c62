/*
 * Drives app open ads that load by themselves after a delay and then wait to be shown. The four
 * settings are fill, load delay, length in seconds and viewer behaviour, and the run times are
 * chosen just past those delays.
 */
#include "sdk/ads/OfflineAppOpenAd.h"

#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

class OfflineAppOpenAdTest : public SdkTestWorld {};

TEST_F(OfflineAppOpenAdTest, ShowsOnlyALoadedAdAndOneAtATime) {
    OfflineAppOpenAd ad({true, 0.5f, 3.f, ViewerBehaviour::Watch});
    ad.ShowAdIfAvailable();
    EXPECT_EQ(ad.ShowCount(), 0);

    RunFor(0.6);
    ASSERT_TRUE(ad.IsAdAvailable());
    ad.ShowAdIfAvailable();
    // The second request is ignored while the first ad is on screen, so the count stays at 1.
    ad.ShowAdIfAvailable();
    EXPECT_EQ(ad.ShowCount(), 1);
    ASSERT_TRUE(ad.Shown());
    EXPECT_EQ(ad.Shown()->format, AdFormat::AppOpen);

    // It closes by itself after its length and loads the next one.
    RunFor(3.1);
    EXPECT_FALSE(ad.Shown());
    RunFor(0.6);
    EXPECT_TRUE(ad.IsAdAvailable());
}

TEST_F(OfflineAppOpenAdTest, WithoutFillNothingShowsAndManualAdsWaitForClose) {
    OfflineAppOpenAd unfilled({false, 0.1f, 3.f, ViewerBehaviour::Watch});
    OfflineAppOpenAd manual({true, 0.1f, 1.f, ViewerBehaviour::Manual});
    RunFor(0.2);
    unfilled.ShowAdIfAvailable();
    manual.ShowAdIfAvailable();
    EXPECT_FALSE(unfilled.Shown());

    RunFor(2.0);
    ASSERT_TRUE(manual.Shown());
    EXPECT_TRUE(manual.Shown()->finished);
    manual.Close();
    // One frame is enough for the close to take effect.
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(manual.Shown());
}

}  // namespace
}  // namespace sdk
