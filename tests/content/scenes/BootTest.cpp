/*
 * Runs the game's start-up in a bare World, from the first scene through "Loading" to "Game", and
 * checks how long each stage takes and what stands in the final scene. SecondsUntil steps the
 * world frame by frame and reads the active scene through Active, so the stages have to be waited
 * for in order.
 */
#include <gtest/gtest.h>

#include "content/scenes/LoadingSceneBuilder.h"
#include "content/scenes/SceneCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/level/GameManager.h"
#include "game/level/MapManager.h"
#include "game/screens/UIManager.h"

using namespace engine;

namespace {

std::string Active(World& world) {
    const Scene* scene = world.Scenes().GetActiveScene();
    return scene ? scene->Name() : "";
}

// Seconds of game time until the active scene becomes `name`.
double SecondsUntil(World& world, const std::string& name) {
    const double start = Time::timeAsDouble;
    // Gives up after 10 s of game time, so a scene that never comes fails the caller's time check
    // instead of looping forever.
    while (Active(world) != name && Time::timeAsDouble - start < 10.0) {
        world.Step(1 / 60.);
    }
    return Time::timeAsDouble - start;
}

TEST(BootTest, FirstSceneThenLoadingThenTheGameWithEverythingInPlace) {
    World world;
    ASSERT_TRUE(content::SceneCatalogue::RegisterAll(false));
    world.Scenes().LoadScene(content::SceneCatalogue::FirstScene());
    world.Step(1 / 60.);
    ASSERT_EQ(Active(world), content::SceneCatalogue::FirstScene());

    EXPECT_NEAR(SecondsUntil(world, "Loading"), 1.5, 2.5 / 60.);
    // Half a second per picture plus one second: four pictures would make 3 s. The tolerance of
    // 2.5 frames, about 0.04 s, absorbs the rounding to whole steps.
    const double loading = 0.5 * content::LoadingSceneBuilder::kPictures + 1.0;
    EXPECT_NEAR(SecondsUntil(world, "Game"), loading, 2.5 / 60.);
    world.RunFor(0.5);

    GameManager* game = Object::FindFirstObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Player);
    EXPECT_EQ(game->listGunData.size(), 6u);
    EXPECT_FALSE(game->listBulletMaterial.empty());
    ASSERT_TRUE(game->mapManager);
    EXPECT_EQ(game->mapManager->maps.size(), 12u);
    EXPECT_GT(game->mapManager->GetTransform().ChildCount(), 0) << "the level's track is built";
    EXPECT_NE(Object::FindFirstObjectOfType<UIManager>(), nullptr);
}

}  // namespace
