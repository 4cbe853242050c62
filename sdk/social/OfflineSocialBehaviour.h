/*
 * Sets how and when the offline social SDK's initialisation ends.
 */
#pragma once

namespace sdk {

struct OfflineSocialBehaviour {
    bool initSucceeds = true;
    float initDelay = 0.2f;
};

}  // namespace sdk
