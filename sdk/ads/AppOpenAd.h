#pragma once

namespace sdk {

// The app-open ad: a full-screen ad that loads by itself and is shown at start-up.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    // Shows the ad when one has loaded and none is on screen; otherwise does nothing.
    virtual void ShowAdIfAvailable() = 0;
    virtual bool IsAdAvailable() const = 0;
};

}  // namespace sdk
