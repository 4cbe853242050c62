#include "engine/io/Device.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceTest, AnOverrideIsAnsweredUntilCleared) {
    for (NetworkReachability forced :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Device::SetReachabilityOverride(forced);
        EXPECT_EQ(Device::InternetReachability(), forced);
    }
    Device::SetReachabilityOverride(std::nullopt);
    // The OS check on Linux never reports a carrier network.
    EXPECT_NE(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
}  // namespace engine
