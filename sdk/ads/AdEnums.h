#pragma once

#include <optional>
#include <string_view>

namespace sdk {

enum class AdFormat { Banner, Interstitial, RewardedVideo, AppOpen };

enum class BannerPosition { Top, Bottom };

// The standard banner is 320 x 50 points; the others exist for completeness of the API.
enum class BannerSize { Banner, Large, Rectangle };

// What the simulated viewer does with a full-screen ad.
enum class ViewerBehaviour {
    Watch,             // watches to the end: reward, then close
    CloseEarly,        // closes before the end: no reward
    ShowFailure,       // the ad fails to show
    RewardAfterClose,  // watches to the end, but the reward event comes after the close event
    Manual,            // stays on screen until Close(): the desktop overlay's close button
};

// Which of the mediation SDK's two event groups it raises for each ad.
enum class EventGroups { Both, PerApplication, PerFormat };

std::string_view ToText(AdFormat format);
std::string_view ToText(BannerPosition position);
std::string_view ToText(ViewerBehaviour behaviour);
std::string_view ToText(EventGroups groups);

std::optional<BannerPosition> ParseBannerPosition(std::string_view text);
std::optional<ViewerBehaviour> ParseViewerBehaviour(std::string_view text);
std::optional<EventGroups> ParseEventGroups(std::string_view text);

}  // namespace sdk
