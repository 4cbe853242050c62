#pragma once

#include <memory>

#include "sdk/social/OfflineSocialBehaviour.h"
#include "sdk/social/SocialSdk.h"

namespace sdk {

// The social SDK without a platform: initialisation completes (or fails) after a delay, and
// tests can play the platform covering and uncovering the game.
class OfflineSocial : public SocialSdk {
public:
    explicit OfflineSocial(OfflineSocialBehaviour behaviour = {}) : behaviour(behaviour) {}
    OfflineSocial(const OfflineSocial&) = delete;
    OfflineSocial& operator=(const OfflineSocial&) = delete;

    bool IsInitialized() const override { return initialized; }
    void Init(InitCallback onInitComplete, HideCallback onHideGame) override;
    void ActivateApp() override { ++activations; }

    OfflineSocialBehaviour& Behaviour() { return behaviour; }
    int ActivationCount() const { return activations; }
    // The platform hides or shows the game; the hide callback hears of it on the main thread.
    void SetGameShown(bool isGameShown);

private:
    OfflineSocialBehaviour behaviour;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    bool initialized = false;
    HideCallback hideCallback;
    int activations = 0;
};

}  // namespace sdk
