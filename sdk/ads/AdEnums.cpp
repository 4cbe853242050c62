/*
 * Turns the ad enums into text names and, for three of them, turns the text back into enum values.
 * Each of those three has one table that serves both directions, so a name that prints also
 * parses; AdFormat has a switch and no parser. A value without an entry prints as "?", while text
 * without an entry gives an empty optional that the caller must check.
 */
#include "sdk/ads/AdEnums.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// The entry count is part of the type, so a table's number has to grow with its rows; a count
// above the rows leaves blank entries at the end.
template <class E, std::size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<BannerPosition, 2> kPositions{{
    {BannerPosition::Top, "top"},
    {BannerPosition::Bottom, "bottom"},
}};

constexpr Names<ViewerBehaviour, 5> kViewers{{
    {ViewerBehaviour::Watch, "watch"},
    {ViewerBehaviour::CloseEarly, "close_early"},
    {ViewerBehaviour::ShowFailure, "show_failure"},
    {ViewerBehaviour::RewardAfterClose, "reward_after_close"},
    {ViewerBehaviour::Manual, "manual"},
}};

constexpr Names<EventGroups, 3> kGroups{{
    {EventGroups::Both, "both"},
    {EventGroups::PerApplication, "per_application"},
    {EventGroups::PerFormat, "per_format"},
}};

template <class E, std::size_t N>
std::string_view NameOf(const Names<E, N>& names, E value) {
    for (const auto& [entry, name] : names) {
        if (entry == value) {
            return name;
        }
    }
    return "?";
}

// Compares exactly, case included: "close_early" gives CloseEarly, but "Close_Early" gives an
// empty optional.
template <class E, std::size_t N>
std::optional<E> Parse(const Names<E, N>& names, std::string_view text) {
    for (const auto& [entry, name] : names) {
        if (name == text) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToText(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded_video";
        case AdFormat::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

std::string_view ToText(BannerPosition position) {
    return NameOf(kPositions, position);
}

std::string_view ToText(ViewerBehaviour behaviour) {
    return NameOf(kViewers, behaviour);
}

std::string_view ToText(EventGroups groups) {
    return NameOf(kGroups, groups);
}

std::optional<BannerPosition> ParseBannerPosition(std::string_view text) {
    return Parse(kPositions, text);
}

std::optional<ViewerBehaviour> ParseViewerBehaviour(std::string_view text) {
    return Parse(kViewers, text);
}

std::optional<EventGroups> ParseEventGroups(std::string_view text) {
    return Parse(kGroups, text);
}

}  // namespace sdk
