/*
 * Checks how the start-up component brings up analytics and the social SDK, using their offline
 * versions. The analytics dependency check finishes on another thread, so those tests wait for it
 * before they read a result. The social part follows simulated time: it starts shortly after
 * creation, logs an activation on success, and later stops and restarts game time as the game is
 * hidden and shown.
 */
#include "game/services/InitServices.h"

#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "sdk/social/OfflineSocial.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace {

class InitServicesTest : public ServicesTestWorld {
protected:
    InitServices& Create() {
        return engine::GameObject::Create("InitServices").AddComponent<InitServices>();
    }
    sdk::OfflineAnalytics& Analytics() { return Services().OfflineAnalyticsSink(); }
    sdk::OfflineSocial& Social() { return Services().OfflineSocialPlatform(); }
};

TEST_F(InitServicesTest, DependencyCheckCompletesOffTheMainThreadAndLogsWhatIsMissing) {
    // Switched off first, so finding it on at the end proves that the component enabled it, even
    // with a dependency missing.
    Analytics().SetAnalyticsCollectionEnabled(false);
    Analytics().SetMissingDependencies({"play-services-base"});
    std::mutex mutex;
    std::thread::id loggedOn;
    // The listener runs on whichever thread logs, hence the lock around the shared id. It captures
    // locals by reference, so it has to be removed before they go out of scope.
    const auto listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
        if (text.find("analytics dependencies") != std::string_view::npos) {
            std::lock_guard lock(mutex);
            loggedOn = std::this_thread::get_id();
        }
    });

    Create();
    Analytics().WaitForDependencyCheck();
    engine::Log::RemoveListener(listener);

    EXPECT_TRUE(Analytics().CollectionEnabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not resolve all analytics dependencies: UnavailableMissing: "
                             "play-services-base"));
    std::lock_guard lock(mutex);
    // A default id stands for no thread, so this shows that the message was seen. Without it the
    // next check would also pass if nothing had been logged.
    EXPECT_NE(loggedOn, std::thread::id());
    EXPECT_NE(loggedOn, std::this_thread::get_id());
}

TEST_F(InitServicesTest, ResolvedDependenciesEnableCollectionWithoutAnError) {
    Analytics().SetAnalyticsCollectionEnabled(false);
    Create();
    Analytics().WaitForDependencyCheck();
    EXPECT_TRUE(Analytics().CollectionEnabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class InitServicesSocialTest : public InitServicesTest, public testing::WithParamInterface<bool> {};

TEST_P(InitServicesSocialTest, SocialStartsAfterATenthOfASecondAndLogsTheActivation) {
    const bool succeeds = GetParam();
    Social().Behaviour().initSucceeds = succeeds;
    // With no delay in the SDK, only the component's own 0.1 s wait is left: nothing at 0.08 s,
    // finished at 0.13 s.
    Social().Behaviour().initDelay = 0.f;
    Create();
    RunFor(0.08);
    EXPECT_EQ(Social().ActivationCount(), 0);
    RunFor(0.05);
    EXPECT_EQ(Social().ActivationCount(), succeeds ? 1 : 0);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Failed to initialize the social SDK"),
              !succeeds);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, InitServicesSocialTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Succeeds" : "Fails";
                         });

TEST_F(InitServicesTest, AlreadyInitialisedSocialSdkOnlyLogsTheActivation) {
    InitServices& services = Create();
    RunFor(1.0);
    ASSERT_EQ(Social().ActivationCount(), 1);
    services.InitSocial();
    EXPECT_EQ(Social().ActivationCount(), 2);
}

TEST_F(InitServicesTest, HiddenGameStopsTimeUntilItIsShownAgain) {
    Create();
    RunFor(1.0);
    Social().SetGameShown(false);
    RunFor(0.1);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // Another full second changes nothing; only the shown signal restores the time scale.
    RunFor(1.0);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Social().SetGameShown(true);
    RunFor(0.1);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

// The start-up scene that holds the component is replaced after 1.5 s, as at start-up; the
// social SDK still reaches it after that.
TEST_F(InitServicesTest, SocialCallbacksStillWorkAfterTheStartUpSceneIsReplaced) {
    // The SDK is asked at about 0.1 s and answers 2 s later, near 2.1 s. That falls after the
    // scene change at 1.5 s and the check at 1.6 s, and before the one at 2.6 s.
    Social().Behaviour().initDelay = 2.f;
    world.Scenes().RegisterScene("Start", [this](engine::Scene&) { Create(); });
    world.Scenes().RegisterScene("Loading", [](engine::Scene&) {});
    world.Scenes().LoadScene("Start");
    RunFor(1.5);
    world.Scenes().LoadScene("Loading");
    RunFor(0.1);
    ASSERT_EQ(world.Scenes().GetActiveScene()->Name(), "Loading");
    ASSERT_EQ(Social().ActivationCount(), 0);

    RunFor(1.0);
    EXPECT_EQ(Social().ActivationCount(), 1) << "the late start-up completion";
    Social().SetGameShown(false);
    RunFor(0.1);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Social().SetGameShown(true);
    RunFor(0.1);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

}  // namespace
