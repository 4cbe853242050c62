#include "engine/io/StorageSync.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "tests/engine/io/ScopedTempDir.h"

namespace engine {
namespace {

// The browser's storage keeps only what it is told to: every frame that saved must push once,
// and frames that saved nothing must not.
TEST(StorageSyncTest, AFrameThatSavedPushesOnceAndQuietFramesDoNot) {
    ScopedTempDir dir;
    // A write of an earlier test in this program is not this test's to push.
    StorageSync::Commit();
    int pushes = 0;
    StorageSync::SetHook([&pushes] { ++pushes; });
    {
        World world;
        world.SetPrefs(std::make_unique<PreferenceStore>(dir.Path() / "prefs.json"));
        world.Step(1 / 60.);
        EXPECT_EQ(pushes, 0);

        world.Prefs().SetInt("Level", 2);
        world.Prefs().SetFloat("Money", 20.f);
        world.Step(1 / 60.);
        EXPECT_EQ(pushes, 1);

        world.Step(1 / 60.);
        EXPECT_EQ(pushes, 1);

        world.Prefs().SetInt("Level", 3);
        world.Step(1 / 60.);
        EXPECT_EQ(pushes, 2);
    }
    StorageSync::SetHook({});
}

}  // namespace
}  // namespace engine
