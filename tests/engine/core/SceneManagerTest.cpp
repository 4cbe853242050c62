/*
 * Checks when scene loads and unloads take effect and how frame time turns into fixed steps. The
 * fixture registers three scenes whose loaders each create one root object, and the tests queue
 * requests and then step the world to have them carried out.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        for (const char* name : {"Init", "Loading", "Game"}) {
            // The name is captured by value since the loader runs long after the loop. It points
            // to a string literal, so it stays valid.
            scenes.RegisterScene(
                name, [name](Scene&) { GameObject::Create(name + std::string("Root")); });
        }
    }
    World world;
    // This must follow the world, because members are initialized in declaration order.
    SceneManager& scenes = world.Scenes();
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    scenes.LoadScene("Init");
    EXPECT_EQ(scenes.SceneCount(), 0);
    world.Step(1 / 60.);
    // An assertion that stops the test, since the lines below follow the active scene pointer.
    ASSERT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Init");
    EXPECT_EQ(scenes.GetActiveScene()->GetRootGameObjects().front()->Name(), "InitRoot");
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveSceneAndUnloadByName) {
    scenes.LoadScene("Game");
    scenes.LoadScene("Loading", LoadSceneMode::Additive);
    scenes.LoadScene("Loading", LoadSceneMode::Additive);
    // One frame carries out all three requests in the order they were made: Game at index 0, the
    // two Loading scenes at 1 and 2.
    world.Step(1 / 60.);
    EXPECT_EQ(scenes.SceneCount(), 3);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");
    Scene* first = scenes.GetSceneAt(1);
    ASSERT_TRUE(scenes.UnloadSceneAsync("Loading"));
    world.Step(1 / 60.);
    EXPECT_EQ(scenes.SceneCount(), 2);
    // Of two scenes with the same name the earlier one goes, and the other moves from index 2 to
    // 1.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(scenes.GetSceneAt(1)->Name(), "Loading");
    EXPECT_EQ(scenes.UnloadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationAndThenCompletes) {
    int completions = 0;
    auto operation = scenes.LoadSceneAsync("Game");
    operation->SetAllowSceneActivation(false);
    operation->OnCompleted([&](AsyncOperation&) { ++completions; });
    world.RunFor(0.5);
    EXPECT_FALSE(operation->IsDone());
    // Progress stops at 0.9 while activation is held back, however many frames pass.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_EQ(scenes.SceneCount(), 0);
    operation->SetAllowSceneActivation(true);
    world.Step(1 / 60.);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithoutChangingAnything) {
    scenes.LoadScene("Game");
    world.Step(1 / 60.);
    scenes.LoadScene("Nope");
    EXPECT_EQ(scenes.LoadSceneAsync("Nope"), nullptr);
    world.Step(1 / 60.);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");
}

TEST_F(SceneManagerTest, TimeScaleZeroFreezesFixedStepsButNotFrames) {
    struct Counter : Behaviour {
        int fixed = 0, frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    Counter& counter = GameObject::Create("C").AddComponent<Counter>();
    // One second in frames of 0.02 gives 50 frames and 50 fixed steps.
    world.RunFor(1.0, 0.02);
    EXPECT_EQ(counter.fixed, 50);
    Time::timeScale = 0.f;
    world.RunFor(1.0, 0.02);
    EXPECT_EQ(counter.fixed, 50);
    // Both runs together make about 100 frames; the bound leaves room for rounding in the frame
    // count.
    EXPECT_GE(counter.frames, 99);
    // The scale is shared state rather than part of the world, and at zero the stall below would
    // give no fixed steps.
    Time::timeScale = 1.f;
    world.Step(5.0);  // a stall replays at most a tenth of a second
    // 0.1 seconds at 0.02 per step gives 5 more steps: 50 + 5 = 55.
    EXPECT_EQ(counter.fixed, 55);
}

}  // namespace
}  // namespace engine
