/*
 * Checks that the scene's renderer list follows objects as they are activated, deactivated and
 * destroyed. Listed copies the list out in sorted order, and the test compares it with the
 * renderers it expects after each batch of changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine {
namespace {

std::vector<MeshRenderer*> Listed(World& world) {
    std::vector<MeshRenderer*> listed;
    for (const auto& entry : world.Module<RenderScene>().Renderers()) {
        listed.push_back(entry.Get());
    }
    // Sorting by address makes the comparison ignore list order, while a renderer listed twice
    // still fails it.
    std::sort(listed.begin(), listed.end());
    return listed;
}

// Pooled objects switch on and off all the time; the list the renderer walks must always hold
// exactly the active renderers, whatever order they leave in.
TEST(RenderSceneTest, ListsExactlyTheActiveRenderers) {
    World world;
    auto material = std::make_shared<Material>("Bullet");
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 6; ++i) {
        all.push_back(&GameObject::Create("R").AddComponent<MeshRenderer>(Mesh::Cube(), material));
    }
    // Takes its vector by value, so sorting leaves the creation order in all, which the indices
    // below depend on.
    auto expect = [&](std::vector<MeshRenderer*> wanted) {
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(Listed(world), wanted);
    };
    expect(all);
    all[0]->GetGameObject().SetActive(false);
    all[3]->GetGameObject().SetActive(false);
    all[5]->GetGameObject().SetActive(false);
    expect({all[1], all[2], all[4]});
    all[0]->GetGameObject().SetActive(true);
    Object::Destroy(all[2]->GetGameObject());
    // Destruction is checked only after a step, and all[2] is not used again; the switches below
    // are expected in the list without one.
    world.Step(1 / 60.);
    expect({all[0], all[1], all[4]});
    all[5]->GetGameObject().SetActive(true);
    all[1]->GetGameObject().SetActive(false);
    expect({all[0], all[4], all[5]});
}

}  // namespace
}  // namespace engine
