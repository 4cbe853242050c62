#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AdEvents.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/OfflineAdsBehaviour.h"
#include "sdk/ads/ShownAd.h"

namespace sdk {

// The ad mediation SDK without a network: simulated banners, interstitials and rewarded
// videos whose fill, timing and viewer follow OfflineAdsBehaviour. Every result is an event
// delivered later through the world's SdkEventQueue, so it needs a running world.
class OfflineAdMediation : public AdMediation {
public:
    enum ErrorCode {
        kNotInitialized = 1001,
        kNoFill = 1002,
        kNothingToShow = 1003,
        kAlreadyShowing = 1004,
        kShowFailed = 1005,
    };

    explicit OfflineAdMediation(OfflineAdsBehaviour behaviour = {});
    ~OfflineAdMediation() override;
    OfflineAdMediation(const OfflineAdMediation&) = delete;
    OfflineAdMediation& operator=(const OfflineAdMediation&) = delete;

    void ValidateIntegration() override;
    std::string PluginVersion() const override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool isPaused) override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override;
    AdEvents& Events() override { return events; }

    // Changes take effect from the next load, show or open.
    OfflineAdsBehaviour& Behaviour() { return behaviour; }

    bool IsInitialized() const { return initialized; }
    const std::string& InitializedKey() const { return appKey; }
    bool IsPaused() const { return paused; }
    bool IsBannerShown() const { return bannerShown; }
    BannerPosition ShownBannerPosition() const { return bannerPosition; }
    int LoadRequests(AdFormat format) const;

    // The full-screen ad on screen, from the moment it opens until it closes.
    std::optional<ShownAd> Shown() const;
    // The viewer presses the close button: before the countdown ends that is closing early.
    void Close();

private:
    struct Presentation {
        AdFormat format;
        std::uint64_t serial;
        AdInfo info;
        float duration;
        ViewerBehaviour viewer = ViewerBehaviour::Watch;
        bool opened = false;
        bool ended = false;
        double openedAt = 0.0;
    };

    void Post(double delay, std::function<void()> action);
    void Emit(const std::function<void()>& perApplication, const std::function<void()>& perFormat);
    AdInfo MakeInfo(AdFormat format);
    std::optional<double> RevenueOf(AdFormat format) const;
    static AdError Error(ErrorCode code);

    void FinishBannerLoad();
    void FinishInterstitialLoad();
    void FinishRewardedLoad();
    std::optional<ErrorCode> LoadOutcome(bool fill) const;

    void RefuseShow(AdFormat format, ErrorCode code);
    void StartPresentation(AdFormat format);
    Presentation* Current(std::uint64_t serial);
    void Open(std::uint64_t serial);
    void EndCountdown(std::uint64_t serial);
    void CompleteAndClose(std::uint64_t serial);
    void Dismiss(std::uint64_t serial);
    void EmitReward(const AdInfo& info);
    void EmitClosed(const Presentation& shown);
    void EmitImpression(AdFormat format, const AdInfo& info);

    OfflineAdsBehaviour behaviour;
    AdEvents events;
    // Queued work holds this weakly, so nothing runs once the SDK is gone.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    bool initialized = false;
    std::string appKey;
    bool paused = false;

    bool bannerShown = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    std::uint64_t bannerSerial = 0;
    bool interstitialLoading = false;
    bool interstitialReady = false;
    bool rewardedLoading = false;
    bool rewardedAvailable = false;

    std::optional<Presentation> presenting;
    std::uint64_t nextSerial = 1;
    int nextAuction = 1;
    int loadRequests[4] = {};
};

}  // namespace sdk
