/*
 * Answers reachability from the first source that has one: a forced value, then the platform's
 * probe, then the system's list of network interfaces. Fullscreen questions go to a pair of
 * callbacks the platform may install, and without them the answer is no. All of this state is
 * shared by the whole process. Only the forced value is atomic, so the probe and the fullscreen
 * choice must be set while no other thread is using them.
 */
#include "engine/io/Device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <utility>

namespace engine {
namespace {

// Lies outside the enum's values, 0 to 2, so one atomic int can hold either an answer or none.
constexpr int kNoOverride = -1;
std::atomic<int> reachabilityOverride{kNoOverride};

// Built on first use, so a setter called while other globals are still being constructed finds it
// ready.
Device::Probe& PlatformProbe() {
    static Device::Probe probe;
    return probe;
}

std::optional<Device::FullscreenChoice>& PlatformFullscreen() {
    static std::optional<Device::FullscreenChoice> choice;
    return choice;
}

bool IsUsableInterface(const ifaddrs& entry) {
    const unsigned required = IFF_UP | IFF_RUNNING;
    if ((entry.ifa_flags & required) != required || (entry.ifa_flags & IFF_LOOPBACK) != 0) {
        return false;
    }
    // An entry may carry no address, so the pointer is tested before the family is read.
    return entry.ifa_addr != nullptr &&
           (entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6);
}

NetworkReachability AskOperatingSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool usable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !usable; entry = entry->ifa_next) {
        usable = IsUsableInterface(*entry);
    }
    freeifaddrs(list);
    return usable ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
}

}  // namespace

NetworkReachability Device::InternetReachability() {
    // Loaded once, so the test and the cast see the same value even if another thread changes it
    // between them.
    const int forced = reachabilityOverride.load();
    if (forced != kNoOverride) {
        return static_cast<NetworkReachability>(forced);
    }
    const Probe& probe = PlatformProbe();
    return probe ? probe() : AskOperatingSystem();
}

void Device::SetReachabilityProbe(Probe probe) {
    PlatformProbe() = std::move(probe);
}

void Device::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride = reachability ? static_cast<int>(*reachability) : kNoOverride;
}

void Device::SetFullscreenChoice(std::optional<FullscreenChoice> choice) {
    PlatformFullscreen() = std::move(choice);
}

bool Device::FullscreenOffered() {
    return PlatformFullscreen().has_value();
}

bool Device::FullscreenWanted() {
    const auto& choice = PlatformFullscreen();
    // The choice's presence is tested first, but its functions are not: calling an empty
    // std::function throws, so an installed choice needs both.
    return choice && choice->wanted();
}

void Device::SetFullscreenWanted(bool wanted) {
    if (const auto& choice = PlatformFullscreen()) {
        choice->setWanted(wanted);
    }
}

}  // namespace engine
