#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/OfflineAppOpenBehaviour.h"
#include "sdk/ads/ShownAd.h"

namespace sdk {

// The app-open ad without a network: it starts loading when made and again after each show.
class OfflineAppOpenAd : public AppOpenAd {
public:
    explicit OfflineAppOpenAd(OfflineAppOpenBehaviour behaviour = {});
    OfflineAppOpenAd(const OfflineAppOpenAd&) = delete;
    OfflineAppOpenAd& operator=(const OfflineAppOpenAd&) = delete;

    void ShowAdIfAvailable() override;
    bool IsAdAvailable() const override { return available; }

    OfflineAppOpenBehaviour& Behaviour() { return behaviour; }
    // Unlike a plain behaviour change, which waits for the next load, this also takes back a
    // loaded ad when the fill goes off, and loads one when it comes on.
    void SetFill(bool fill);
    int ShowCount() const { return showCount; }
    std::optional<ShownAd> Shown() const;
    void Close();

private:
    void Load();
    void CloseShown(std::uint64_t serial);

    OfflineAppOpenBehaviour behaviour;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    bool loading = false;
    bool available = false;
    bool showing = false;
    double shownAt = 0.0;
    std::uint64_t serial = 0;
    int showCount = 0;
};

}  // namespace sdk
