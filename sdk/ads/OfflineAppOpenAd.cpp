/*
 * Simulates an app-open ad as a cycle of load, show and close, with each delay posted to
 * SdkEventQueue. The posted actions capture this, and they run only while token is alive, so
 * destroying the ad drops them. A load that finds no fill is not retried until SetFill turns the
 * fill on.
 */
#include "sdk/ads/OfflineAppOpenAd.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "sdk/core/SdkEventQueue.h"

namespace sdk {

OfflineAppOpenAd::OfflineAppOpenAd(OfflineAppOpenBehaviour behaviour) : behaviour(behaviour) {
    Load();
}

void OfflineAppOpenAd::Load() {
    if (loading || available) {
        return;
    }
    loading = true;
    SdkEventQueue::Current().Post(token, behaviour.loadDelay, [this] {
        loading = false;
        // The fill is read when the load ends, so a change made during the delay still counts.
        available = behaviour.fill;
    });
}

void OfflineAppOpenAd::SetFill(bool fill) {
    behaviour.fill = fill;
    available = available && fill;
    // While an ad is showing no load starts here; CloseShown does it.
    if (fill && !showing) {
        Load();
    }
}

void OfflineAppOpenAd::ShowAdIfAvailable() {
    if (!available || showing) {
        return;
    }
    if (behaviour.viewer == ViewerBehaviour::ShowFailure) {
        engine::Log::Warning("[OfflineAppOpenAd] The app-open ad failed to show");
        return;
    }
    available = false;
    showing = true;
    shownAt = engine::Time::unscaledTimeAsDouble;
    ++showCount;
    // Ties the posted close to this show. If show 1 is closed by hand and show 2 is up when the
    // first timer fires, 1 no longer equals serial and show 2 stays open.
    const std::uint64_t shown = ++serial;
    if (behaviour.viewer != ViewerBehaviour::Manual) {
        const float watched = behaviour.viewer == ViewerBehaviour::CloseEarly
                                  ? behaviour.seconds * 0.5f
                                  : behaviour.seconds;
        SdkEventQueue::Current().Post(token, watched, [this, shown] { CloseShown(shown); });
    }
}

void OfflineAppOpenAd::Close() {
    if (showing) {
        const std::uint64_t shown = serial;
        SdkEventQueue::Current().Post(token, 0.0, [this, shown] { CloseShown(shown); });
    }
}

void OfflineAppOpenAd::CloseShown(std::uint64_t shown) {
    if (showing && shown == serial) {
        showing = false;
        Load();
    }
}

std::optional<ShownAd> OfflineAppOpenAd::Shown() const {
    if (!showing) {
        return std::nullopt;
    }
    // Shown at 10 with 3 seconds, this gives 2 at time 11; a Manual ad left open goes negative and
    // is clamped to 0.
    const double left = shownAt + behaviour.seconds - engine::Time::unscaledTimeAsDouble;
    return ShownAd{AdFormat::AppOpen, behaviour.seconds, static_cast<float>(std::max(0.0, left)),
                   left <= 0.0};
}

}  // namespace sdk
