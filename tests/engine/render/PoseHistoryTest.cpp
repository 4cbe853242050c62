#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PoseHistory.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Moves its object along X at a steady speed, in fixed steps only, as the runner and bullets do.
class FixedMover : public Behaviour {
public:
    float speed = 5.f;

protected:
    void FixedUpdate() override {
        GetTransform().Translate({speed * Time::fixedDeltaTime, 0.f, 0.f});
    }
};

// Turns its object a little every frame, as an animation in Update does.
class FrameSpinner : public Behaviour {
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

    World world;
    PoseHistory& poses = world.Module<PoseHistory>();
    std::shared_ptr<Material> material = std::make_shared<Material>("Box");
};

TEST_F(PoseHistoryTest, ADrawnPoseMovesEveryFrameAt60FpsWhileTheGameMovesInFixedSteps) {
    GameObject& runner = Drawn("Runner");
    runner.AddComponent<FixedMover>();
    world.Step(1.0 / 60.0);
    int stillFrames = 0;
    float lastDrawn = poses.DrawnPosition(runner.GetTransform()).x;
    float lastActual = runner.GetTransform().Position().x;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        world.Step(1.0 / 60.0);
        const float drawn = poses.DrawnPosition(runner.GetTransform()).x;
        const float actual = runner.GetTransform().Position().x;
        EXPECT_GT(drawn, lastDrawn + 0.01f);
        // Never ahead of the game, and at most one step behind it.
        EXPECT_LE(drawn, actual + 1e-4f);
        EXPECT_GE(drawn, actual - 5.f * 0.02f - 1e-4f);
        stillFrames += actual == lastActual;
        lastDrawn = drawn;
        lastActual = actual;
    }
    // Fifty steps a second in sixty frames: without the blend one frame in six stands still.
    EXPECT_GE(stillFrames, 15);
    // The game itself stays on whole steps.
    const float steps = runner.GetTransform().Position().x / (5.f * 0.02f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
}

TEST_F(PoseHistoryTest, PosesMovedOutsideTheStepsAreDrawnAsTheyAreOnTheirBlendedParent) {
    GameObject& runner = Drawn("Runner");
    runner.AddComponent<FixedMover>();
    GameObject& arm = Drawn("Arm", &runner.GetTransform());
    arm.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    arm.AddComponent<FrameSpinner>();
    GameObject& placed = Drawn("Placed");
    placed.AddComponent<FixedMover>();
    for (int frame = 0; frame < 7; ++frame) {
        world.Step(1.0 / 60.0);
    }
    // The animated child keeps its own current turn and hangs on its parent's drawn pose.
    const glm::mat4 drawnArm = poses.DrawnMatrix(arm.GetTransform());
    const glm::mat4 expected = poses.DrawnMatrix(runner.GetTransform()) *
                               glm::translate(glm::mat4(1.f), glm::vec3(0.f, 1.f, 0.f)) *
                               glm::mat4_cast(arm.GetTransform().LocalRotation());
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(drawnArm[column][row], expected[column][row], 1e-4f);
        }
    }
    EXPECT_NE(drawnArm[3].x, arm.GetTransform().Position().x);
    // Put somewhere else between steps (a pooled bullet fired again): drawn there at once,
    // not swept from where it was.
    placed.GetTransform().SetPosition({-40.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(poses.DrawnPosition(placed.GetTransform()).x, -40.f);
    world.Step(1.0 / 60.0);
    EXPECT_LT(poses.DrawnPosition(placed.GetTransform()).x, -39.8f);
    // Without a history (headless) the drawn pose is the current one.
    EXPECT_EQ(PoseHistory::DrawnPosition(nullptr, placed.GetTransform()),
              placed.GetTransform().Position());
}

}  // namespace
}  // namespace engine
