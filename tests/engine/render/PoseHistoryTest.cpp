#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseHistory.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Moves its object along X at a steady speed, once a tick, as the runner does.
class TickMover : public Behaviour {
public:
    float speed = 6.f;

protected:
    void Update() override { GetTransform().Translate({speed * Time::deltaTime, 0.f, 0.f}); }
};

// Turns its object a little every tick, as an animation does.
class TickSpinner : public Behaviour {
protected:
    void Update() override { GetTransform().Rotate({0.f, 90.f * Time::deltaTime, 0.f}); }
};

class PoseHistoryTest : public ::testing::Test {
protected:
    GameObject& Drawn(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.AddComponent<MeshRenderer>(Mesh::Cube(), material);
        return object;
    }

    static void ExpectNearMatrix(const glm::mat4& actual, const glm::mat4& expected) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(actual[column][row], expected[column][row], 1e-4f);
            }
        }
    }

    World world;
    PoseHistory& poses = world.Module<PoseHistory>();
    std::shared_ptr<Material> material = std::make_shared<Material>("Box");
};

TEST_F(PoseHistoryTest, ADrawnPoseMovesEveryFrameAt144HzWhileTheGameMovesInTicks) {
    GameObject& runner = Drawn("Runner");
    runner.AddComponent<TickMover>();
    constexpr double kFrame = 1.0 / 144.0;
    constexpr float kPerTick = 6.f / 60.f;
    world.RunFor(0.1, kFrame);
    int stillFrames = 0;
    float lastDrawn = poses.DrawnPosition(runner.GetTransform()).x;
    float lastActual = runner.GetTransform().Position().x;
    for (int frame = 0; frame < 288; ++frame) {
        SCOPED_TRACE(frame);
        world.Step(kFrame);
        const float drawn = poses.DrawnPosition(runner.GetTransform()).x;
        const float actual = runner.GetTransform().Position().x;
        EXPECT_GT(drawn, lastDrawn + 0.01f);
        // Never ahead of the game, and at most one tick behind it.
        EXPECT_LE(drawn, actual + 1e-4f);
        EXPECT_GE(drawn, actual - kPerTick - 1e-4f);
        stillFrames += actual == lastActual;
        lastDrawn = drawn;
        lastActual = actual;
    }
    // Sixty ticks a second in 144 frames: without the blend more than half the frames would
    // stand still.
    EXPECT_GE(stillFrames, 160);
    // The game itself stays on whole ticks.
    const float ticks = runner.GetTransform().Position().x / kPerTick;
    EXPECT_NEAR(ticks, std::round(ticks), 1e-3f);
}

TEST_F(PoseHistoryTest, ChildrenAndTheCameraBlendAlikeAndAPoseSetBetweenTicksIsDrawnAsItIs) {
    GameObject& runner = Drawn("Runner");
    runner.AddComponent<TickMover>();
    GameObject& arm = Drawn("Arm", &runner.GetTransform());
    arm.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    arm.AddComponent<TickSpinner>();
    GameObject& eye = GameObject::Create("Eye", &runner.GetTransform());
    eye.GetTransform().SetLocalPosition({0.f, 2.f, -5.f});
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& placed = Drawn("Placed");
    placed.AddComponent<TickMover>();
    world.RunFor(0.1, 1.0 / 60.0);
    world.Step(0.5 / 60.0);
    ASSERT_NEAR(world.TickBlend(), 0.5f, 1e-3f);

    // The child hangs on its parent's drawn pose with its own turn half way between ticks.
    const glm::mat4 drawnArm = poses.DrawnMatrix(arm.GetTransform());
    EXPECT_NE(drawnArm[3].x, arm.GetTransform().Position().x);
    EXPECT_NEAR(drawnArm[3].x, runner.GetTransform().Position().x - 0.05f, 1e-4f);
    // The camera rides on the same drawn runner, so the runner keeps its place in the view.
    const glm::mat4 view = PoseHistory::DrawnView(&poses, camera);
    const glm::vec3 seen = glm::vec3(view * poses.DrawnMatrix(runner.GetTransform())[3]);
    const glm::vec3 seenNow =
        glm::vec3(camera.ViewMatrix() * glm::vec4(runner.GetTransform().Position(), 1.f));
    EXPECT_NEAR(glm::distance(seen, seenNow), 0.f, 1e-4f);
    EXPECT_NE(glm::vec3(glm::inverse(view)[3]), eye.GetTransform().Position());

    // Put somewhere else between ticks (a pooled bullet fired again): drawn there at once,
    // not swept from where it was.
    placed.GetTransform().SetPosition({-40.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(poses.DrawnPosition(placed.GetTransform()).x, -40.f);
    world.Step(1.0 / 60.0);
    EXPECT_LT(poses.DrawnPosition(placed.GetTransform()).x, -39.9f);
    // Without a history (headless) the drawn pose is the current one.
    EXPECT_EQ(PoseHistory::DrawnPosition(nullptr, placed.GetTransform()),
              placed.GetTransform().Position());
    ExpectNearMatrix(PoseHistory::DrawnView(nullptr, camera), camera.ViewMatrix());
}

}  // namespace
}  // namespace engine
