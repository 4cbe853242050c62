/*
 * Draws the simulated ads by polling the ad services. Build creates the canvas with two hidden
 * branches, the banner strip and the full-screen card, and keeps references to them. Update then
 * shows or hides each branch from the services' current state, while the close button only tells
 * the services to close; the card disappears when a later Update finds no ad on.
 */
#include "content/overlay/AdOverlay.h"

#include <cmath>

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/ads/OfflineAppOpenAd.h"
#include "sdk/core/SdkServices.h"

namespace content {

using namespace engine;

namespace {

using B = UiBuilder;

constexpr int kSortingOrder = 1000;
constexpr glm::vec4 kScrim{0.03f, 0.04f, 0.08f, 0.92f};
constexpr glm::vec4 kCard{0.16f, 0.20f, 0.32f, 1.f};
constexpr glm::vec4 kClose{0.92f, 0.25f, 0.25f, 1.f};
constexpr glm::vec4 kBanner{0.95f, 0.85f, 0.30f, 1.f};
constexpr glm::vec4 kInk{0.10f, 0.10f, 0.12f, 1.f};

// Formats without a case of their own share the neutral "Sponsored" heading.
const char* FormatName(sdk::AdFormat format) {
    switch (format) {
        case sdk::AdFormat::Interstitial:
            return "Advertisement";
        case sdk::AdFormat::RewardedVideo:
            return "Rewarded video";
        default:
            return "Sponsored";
    }
}

}  // namespace

AdOverlay& AdOverlay::Build() {
    // The component goes on this root and not on the branches it hides, so Update keeps running
    // while both are inactive and can show them again.
    GameObject& root = GameObject::CreateWith<RectTransform>("AdOverlay");
    Object::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    Transform& canvas = root.GetTransform();

    // Above a phone's home bar, where the game's own bottom row keeps room for it.
    RectTransform& safe = B::Filling("SafeArea", canvas);
    safe.SetFitsSafeArea(true);
    RectTransform& strip = B::Element("Banner", safe, {0.5f, 0.f}, {0.f, 0.f}, {1080.f, 150.f});
    B::Backdrop(strip, kBanner);
    B::Write(B::Filling("BannerText", strip), "Banner ad", 44, true, kInk);
    overlay.banner = strip.GetGameObject();

    // The scrim takes every press, so the game underneath gets none while the ad is up.
    RectTransform& scrim = B::Filling("Card", canvas);
    B::Paint(scrim, kScrim);
    RectTransform& panel = B::Element("Panel", scrim, {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 760.f});
    B::Backdrop(panel, kCard);
    overlay.title = B::Write(B::Element("Title", panel, {0.5f, 1.f}, {0.f, -80.f}, {800.f, 120.f}),
                             "", 72, true);
    overlay.countdown = B::Write(
        B::Element("Countdown", panel, {0.5f, 0.5f}, {0.f, 40.f}, {800.f, 100.f}), "", 56, false);
    RectTransform& close =
        B::Element("AdCloseButton", panel, {0.5f, 0.f}, {0.f, 80.f}, {420.f, 150.f});
    B::Paint(close, kClose);
    B::Write(B::Filling("Label", close), "Close", 64, true);
    // The handler holds a Ref and tests it, so a press does nothing once the overlay is gone.
    close.GetGameObject().AddComponent<Button>().onClick.AddListener(
        [self = Ref<AdOverlay>(overlay)] {
            if (self) {
                self->CloseShown();
            }
        });
    // `card` is the scrim, not the panel: switching it off hides the panel, the texts and the
    // button with it.
    overlay.card = scrim.GetGameObject();
    scrim.GetGameObject().SetActive(false);
    strip.GetGameObject().SetActive(false);

    // A setting on the shared services, not on this overlay, so the services must exist before
    // Build is called.
    sdk::SdkServices::Current().OfflineAds().Behaviour().viewer = sdk::ViewerBehaviour::Manual;
    return overlay;
}

// Closes at most one ad per call, asking the mediation first and the app-open ad second. With
// neither on screen it does nothing.
void AdOverlay::CloseShown() {
    sdk::SdkServices& services = sdk::SdkServices::Current();
    if (services.OfflineAds().Shown()) {
        services.OfflineAds().Close();
    } else if (services.OfflineAppOpen().Shown()) {
        services.OfflineAppOpen().Close();
    }
}

void AdOverlay::Update() {
    if (GameObject* strip = banner.Get()) {
        strip->SetActive(sdk::SdkServices::Current().OfflineAds().IsBannerShown());
    }
    const auto shown = sdk::SdkServices::Current().FullScreenAd();
    if (GameObject* scrim = card.Get()) {
        scrim->SetActive(shown.has_value());
    }
    if (!shown) {
        // Forgets the last count so that the next ad writes its texts. Otherwise an ad starting at
        // the same second as the previous one stopped would keep the old heading.
        shownSeconds = -1;
        return;
    }
    // Texts change once a second, not every frame.
    const int seconds = static_cast<int>(std::ceil(shown->secondsLeft));
    // `finished` is compared as well, because the closing words must replace the countdown even if
    // the rounded second stays the same.
    if (seconds == shownSeconds && shown->finished == shownFinished) {
        return;
    }
    shownSeconds = seconds;
    shownFinished = shown->finished;
    if (Text* heading = title.Get()) {
        heading->text = FormatName(shown->format);
    }
    if (Text* clock = countdown.Get()) {
        clock->text = shown->finished ? std::string("Thanks for watching")
                                      : "Ends in " + std::to_string(seconds) + " s";
    }
}

}  // namespace content
