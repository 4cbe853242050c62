#pragma once

#include <functional>
#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Device {
public:
    // On Linux: reachable via the local area network when any interface other than loopback
    // is up, running and has an IPv4 or IPv6 address. It asks the OS on every call, so call it
    // when a decision needs it, not every frame.
    static NetworkReachability InternetReachability();

    // Tests and scenarios force an answer; std::nullopt asks the OS again.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    // Where the platform knows better than the network interfaces (a browser, which sees none
    // of them), it answers instead; empty asks the interfaces again.
    using Probe = std::function<NetworkReachability()>;
    static void SetReachabilityProbe(Probe probe);

    // Where the platform can put the game in fullscreen by itself (a browser, at the first
    // tap), the player's choice is kept there; elsewhere there is nothing to choose.
    struct FullscreenChoice {
        std::function<bool()> wanted;
        std::function<void(bool)> setWanted;
    };
    static void SetFullscreenChoice(std::optional<FullscreenChoice> choice);
    static bool FullscreenOffered();
    // False where nothing is offered; setting it there changes nothing.
    static bool FullscreenWanted();
    static void SetFullscreenWanted(bool wanted);
};

}  // namespace engine
