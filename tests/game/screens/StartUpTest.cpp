/*
 * Runs the scene flow in a bare engine world: the first scene hands over to the loading screen,
 * one scenes manager lives on through scene changes, and its helpers load and unload scenes by
 * name. The fixture registers three small scenes whose builders create just the components under
 * test. The tests request a scene first and then step the world, because they look at the result
 * after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/screens/InitScene.h"
#include "game/screens/ScenesManager.h"

using namespace engine;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() {
        scenes.RegisterScene("Init", [](Scene&) {
            GameObject::Create("InitScene").AddComponent<InitScene>();
            GameObject::Create("ScenesManager").AddComponent<ScenesManager>();
        });
        for (const char* name : {"Loading", "Game"}) {
            scenes.RegisterScene(name, [](Scene&) {
                GameObject::Create("ScenesManager").AddComponent<ScenesManager>();
            });
        }
    }
    // Empty when no scene is active, so the waiting loop below ends instead of reading a null
    // scene.
    std::string Active() const {
        Scene* scene = scenes.GetActiveScene();
        return scene ? scene->Name() : "";
    }

    // Must stay above scenes, whose initializer calls into it: members are built in the order of
    // declaration.
    World world;
    SceneManager& scenes = world.Scenes();
};

TEST_F(StartUpTest, FirstSceneLoadsTheLoadingScreenAfterOneAndAHalfSeconds) {
    scenes.LoadScene("Init");
    world.Step(1 / 60.);
    const double started = Time::timeAsDouble;
    // The 3 s limit ends the wait if the change never comes; the name check then fails.
    while (Active() == "Init" && Time::timeAsDouble - started < 3.0) {
        world.Step(1 / 60.);
    }
    EXPECT_EQ(Active(), "Loading");
    // Two frames of slack, about 0.033 s, because time moves in steps of 1/60 s.
    EXPECT_NEAR(Time::timeAsDouble - started, 1.5, 2 / 60.);
}

TEST_F(StartUpTest, OneScenesManagerServesEveryScene) {
    scenes.LoadScene("Init");
    world.Step(1 / 60.);
    ScenesManager& first = ScenesManager::Instance();
    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    world.Step(1 / 60.);
    EXPECT_EQ(&ScenesManager::Instance(), &first);
    EXPECT_EQ(world.FindFirstObjectOfType<ScenesManager>(), &first);
    int managers = 0;
    // The Game scene's builder adds a manager of its own, so only a count shows that one of the
    // two went away.
    for (const auto& object : world.Objects()) {
        managers += object->IsAlive() && object->GetComponent<ScenesManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

TEST_F(StartUpTest, UnloadingByNameTouchesOnlyScenesThatExist) {
    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    ScenesManager& manager = ScenesManager::Instance();
    int calls = 0;
    EXPECT_EQ(manager.UnLoadDuplicateScene("Game", [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 0);

    // With Game these make three scenes; unloading one duplicate leaves two.
    manager.GetScene("Loading", true);
    manager.GetScene("Loading", true);
    world.Step(1 / 60.);
    EXPECT_NE(manager.UnLoadDuplicateScene("Loading", [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
    world.Step(1 / 60.);
    EXPECT_EQ(scenes.SceneCount(), 2);

    manager.UnLoadAllOtherScene("Loading", "", [&] { ++calls; });
    world.Step(1 / 60.);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(Active(), "Loading");
}

TEST_F(StartUpTest, BackgroundLoadWaitsForPermissionAndReportsCompletion) {
    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    bool done = false;
    auto operation = ScenesManager::Instance().GetSceneAsync(
        "Loading", true, [&](AsyncOperation&) { done = true; }, false);
    world.RunFor(0.2);
    EXPECT_FALSE(done);
    operation->SetAllowSceneActivation(true);
    world.Step(1 / 60.);
    EXPECT_TRUE(done);
    EXPECT_EQ(scenes.SceneCount(), 2);
}

}  // namespace
