#pragma once

#include <functional>

namespace sdk {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // Receives whether the game is shown (false while the platform covers it).
    using HideCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInitComplete, HideCallback onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace sdk
