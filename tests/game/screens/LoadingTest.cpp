/*
 * Drives the loading screen in a world of its own, advancing time in small steps so that its
 * pictures, label and scene change can be checked against the clock. The fixture wires the screen
 * to a label and three hidden pictures and registers an empty scene for it to load. The timing
 * tests take one step first, which starts the screen; the connectivity test calls the check
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/screens/Loading.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

using namespace engine;

namespace {

class LoadingTest : public ::testing::Test {
protected:
    LoadingTest() {
        // The scene builds nothing, so reaching it shows only that the load took place.
        scenes.RegisterScene("Game", [](Scene&) {});
        World::BuildScope scope(world);
        GameObject& root = GameObject::Create("Loading");
        loading = &root.AddComponent<Loading>();
        loading->loadingText = GameObject::CreateWith<RectTransform>("Text", &root.GetTransform())
                                   .AddComponent<Text>();
        for (int i = 0; i < 3; ++i) {
            GameObject& picture = GameObject::Create("Picture", &root.GetTransform());
            picture.SetActive(false);
            loading->loadingImage.emplace_back(picture);
        }
    }
    // The override is static and would otherwise carry over into later tests.
    ~LoadingTest() override { Device::SetReachabilityOverride(std::nullopt); }

    int PicturesShown() const {
        return static_cast<int>(
            std::count_if(loading->loadingImage.begin(), loading->loadingImage.end(),
                          [](const Ref<GameObject>& picture) { return picture->ActiveSelf(); }));
    }
    std::vector<std::string> Events() {
        return sdk::SdkServices::Current().OfflineAnalyticsSink().EventNames();
    }

    World world;
    SceneManager& scenes = world.Scenes();
    Loading* loading = nullptr;
};

// Pictures are due at 0.5, 1.0 and 1.5 seconds and the game at 2.5. The samples sit 0.05 seconds
// to either side of those moments.
TEST_F(LoadingTest, PicturesComeEveryHalfSecondAndTheGameOneSecondAfterTheLast) {
    world.Step(0.001);  // the start step
    const double started = Time::timeAsDouble;
    struct Moment {
        double at;
        int pictures;
    };
    for (const Moment& moment :
         {Moment{0.45, 0}, Moment{0.55, 1}, Moment{1.05, 2}, Moment{1.55, 3}, Moment{2.45, 3}}) {
        // Steps of 0.01 overshoot the sample by about one step at most, well inside the 0.05
        // margin.
        while (Time::timeAsDouble - started < moment.at) {
            world.Step(0.01);
        }
        EXPECT_EQ(PicturesShown(), moment.pictures) << "at " << moment.at << " s";
        EXPECT_EQ(scenes.SceneCount(), 1);
    }
    // Moves from about 2.45 to 2.55 seconds, across the moment of the scene change.
    world.RunFor(0.1, 0.01);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Game");
}

// Each 0.3 second wait must advance the label by exactly one state, and the fourth wraps round to
// one dot and on.
TEST_F(LoadingTest, TextCyclesOneTwoThreeDotsStartingWithOne) {
    world.Step(1 / 60.);
    std::vector<std::string> shown{loading->loadingText->text};
    for (int i = 0; i < 4; ++i) {
        world.RunFor(0.3, 0.01);
        shown.push_back(loading->loadingText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading.",
                                               "Loading.."}));
}

TEST_F(LoadingTest, ConnectivityAtStartIsStoredAndLogged) {
    struct Case {
        NetworkReachability reachability;
        int stored;
        const char* event;
    };
    for (const Case& c : {Case{NetworkReachability::NotReachable, 0, "Internet_Check_False_Start"},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, 1,
                               "Internet_Check_True_Start"}}) {
        Device::SetReachabilityOverride(c.reachability);
        loading->CheckInternet();
        EXPECT_EQ(Prefs::SAVE_INTERNET(), c.stored);
        // Events add up over both cases, so only the newest one belongs to this check.
        EXPECT_EQ(Events().back(), c.event);
    }
}

}  // namespace
