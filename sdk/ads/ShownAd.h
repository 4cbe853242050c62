#pragma once

#include "sdk/ads/AdEnums.h"

namespace sdk {

// A simulated full-screen ad on screen, for the desktop overlay: the front end draws the
// countdown and a close button and calls Close() on the ad's SDK when it is pressed.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    float duration = 0.f;
    float secondsLeft = 0.f;
    // The countdown has run out: closing now counts as watched to the end.
    bool finished = false;
};

}  // namespace sdk
