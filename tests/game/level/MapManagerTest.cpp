/*
 * Checks which map MapManager builds for the stored level: level n takes entry n - 1 while the
 * list lasts, later levels draw at random, and an empty list logs an error and builds nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Random.h"
#include "game/core/Prefs.h"
#include "game/level/MapManager.h"

using namespace engine;

namespace {

class MapManagerTest : public ::testing::Test {
protected:
    MapManagerTest() {
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Map" + std::to_string(i);
            manager.maps.push_back(
                std::make_shared<Template>(name, [name](Transform* parent) -> GameObject& {
                    return GameObject::Create(name, parent);
                }));
        }
    }
    std::string Loaded(int level) {
        Prefs::SAVELEVEL(level);
        manager.LoadMap();
        Transform& root = manager.GetTransform();
        // The map just built is read as the last child, which holds whether or not maps from
        // earlier calls are still under the manager.
        std::string name = root.GetChild(root.ChildCount() - 1)->GetGameObject().Name();
        return name;
    }

    World world;
    MapManager& manager = GameObject::Create("MapManager").AddComponent<MapManager>();
};

TEST_F(MapManagerTest, LevelPicksItsMapUntilTheMapsRunOut) {
    EXPECT_EQ(Loaded(1), "Map0");
    EXPECT_EQ(Loaded(5), "Map4");
    std::set<std::string> drawn;
    // The fixed seed makes the 40 draws, for levels 6 to 45, the same in every run.
    Random::InitState(7);
    for (int i = 0; i < 40; ++i) {
        drawn.insert(Loaded(6 + i));
    }
    EXPECT_EQ(drawn.size(), 5u) << "levels past the last map draw from all of them";
}

TEST_F(MapManagerTest, NoMapsIsReportedAndBuildsNothing) {
    manager.maps.clear();
    LogCapture log;
    manager.LoadMap();
    EXPECT_EQ(manager.GetTransform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no maps"));
}

}  // namespace
