#include "game/services/InitServices.h"

#include "engine/core/Ref.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/core/SdkServices.h"
#include "sdk/social/SocialSdk.h"

void InitServices::Awake() {
    // The social SDK calls back for the whole run (a late start-up, the platform covering the
    // game), long after the start-up scene is gone, so this object stays with it.
    engine::Object::DontDestroyOnLoad(GetGameObject());
    InitAnalytics();
    StartRoutine(IeInitSocial());
}

void InitServices::InitAnalytics() {
    sdk::AnalyticsSdk& analytics = sdk::SdkServices::Current().Analytics();
    // Runs on the SDK's worker thread: it may only switch collection on and log, never touch
    // the game. Events are logged whatever the outcome.
    analytics.CheckAndFixDependenciesAsync([&analytics](const sdk::DependencyStatus& status) {
        analytics.SetAnalyticsCollectionEnabled(true);
        if (!status.AllReady()) {
            engine::Log::Error("Could not resolve all analytics dependencies: " +
                               status.ToString());
        }
    });
}

engine::Routine InitServices::IeInitSocial() {
    co_await engine::WaitForSeconds{0.1f};
    InitSocial();
}

void InitServices::InitSocial() {
    sdk::SocialSdk& social = sdk::SdkServices::Current().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // Nothing destroys this object before the application ends, but the SDK outlives it.
    const engine::Ref<InitServices> self(this);
    social.Init(
        [self] {
            if (self) {
                self->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (self) {
                self->OnHideGame(isGameShown);
            }
        });
}

void InitServices::InitCallback() {
    sdk::SocialSdk& social = sdk::SdkServices::Current().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::Log::Warning("Failed to initialize the social SDK");
    }
}

void InitServices::OnHideGame(bool isGameShown) {
    engine::Time::timeScale = isGameShown ? 1.f : 0.f;
}
