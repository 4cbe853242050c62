/*
 * Checks how a CharacterController moves through a small world of boxes: where it stops, how it
 * slides, what it reports, and how it works together with triggers and a Rigidbody. Each scene
 * starts with a StepWorld, then adds blocks and a runner through the helpers. Move takes effect at
 * once, while trigger messages and body motion are checked only after the world has stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/ContactRecorder.h"

namespace engine {
namespace {

using test::ContactRecorder;

// The gap expected between the capsule and a surface that stopped it.
constexpr float kSkin = 0.01f;
constexpr float kTolerance = 0.02f;

// The position is the centre of the box and the size its full extent, so a face lies half a size
// away from the position.
GameObject& MakeBlock(const char* name, const glm::vec3& position, const glm::vec3& size, int layer,
                      bool trigger) {
    GameObject& block = GameObject::Create(name);
    block.SetLayer(layer);
    block.GetTransform().SetPosition(position);
    block.AddComponent<BoxCollider>(size).isTrigger = trigger;
    return block;
}

// The player: a capsule of radius 0.5 and height 2 standing at the origin on "Player".
CharacterController& MakeRunner() {
    GameObject& runner = GameObject::Create("Runner");
    runner.SetLayer(Layers::Player);
    return runner.AddComponent<CharacterController>(0.5f, 2.f);
}

struct MoveCase {
    const char* description;
    // A wall whose face towards the runner is at x = 1.5, a floor whose top is at y = -1.5.
    bool wall;
    bool floor;
    // Matters only together with wall, since it changes how the runner's layer meets the wall's
    // layer.
    bool wallOnIgnoredLayer;
    glm::vec3 start;
    glm::vec3 motion;
    glm::vec3 expected;
    // The exact result expected from Move; Below also means that the runner must count as
    // grounded.
    CollisionFlags flags;
};

TEST(CharacterControllerTest, MoveStopsAtSolidCollidersAndSlidesAlongThem) {
    // Wall face minus capsule radius minus skin: 1.5 - 0.5 - 0.01 = 0.99, the x of the runner's
    // centre when it is stopped.
    const float stop = 1.5f - 0.5f - kSkin;
    const MoveCase cases[] = {
        {"open ground",
         false,
         false,
         false,
         {},
         {1.f, 0.f, 2.f},
         {1.f, 0.f, 2.f},
         CollisionFlags::None},
        {"straight into the wall",
         true,
         false,
         false,
         {},
         {3.f, 0.f, 0.f},
         {stop, 0.f, 0.f},
         CollisionFlags::Sides},
        {"slanting into the wall slides along it",
         true,
         false,
         false,
         {},
         {3.f, 0.f, 1.f},
         {stop, 0.f, 1.f},
         CollisionFlags::Sides},
        {"pressing on along a wall it touches",
         true,
         false,
         false,
         {stop, 0.f, 0.f},
         {1.f, 0.f, 2.f},
         {stop, 0.f, 2.f},
         CollisionFlags::Sides},
        {"away from a wall it touches",
         true,
         false,
         false,
         {stop, 0.f, 0.f},
         {-1.f, 0.f, 0.f},
         {stop - 1.f, 0.f, 0.f},
         CollisionFlags::None},
        {"down onto the floor",
         false,
         true,
         false,
         {},
         {0.f, -2.f, 0.5f},
         {0.f, -0.5f + kSkin, 0.5f},
         CollisionFlags::Below},
        {"a wall on an ignored layer",
         true,
         false,
         true,
         {},
         {3.f, 0.f, 0.f},
         {3.f, 0.f, 0.f},
         CollisionFlags::None},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Each row gets its own world, so blocks and runner do not carry over into the next row.
        test::StepWorld world;
        if (c.wallOnIgnoredLayer) {
            Physics::IgnoreLayerCollision(Layers::Player, Layers::Target);
        }
        if (c.wall) {
            // Centre 2 less half the width of 1 puts the near face at x = 1.5. The length of 20
            // along z keeps the sliding rows from running past its end.
            MakeBlock("Wall", {2.f, 0.f, 0.f}, {1.f, 4.f, 20.f}, Layers::Target, false);
        }
        if (c.floor) {
            // The top is at -2 + 0.5 = -1.5. The capsule reaches 1 below its centre, so it comes
            // to rest at about y = -0.49, having been asked to go to -2.
            MakeBlock("Floor", {0.f, -2.f, 0.f}, {20.f, 1.f, 20.f}, Layers::Default, false);
        }
        CharacterController& runner = MakeRunner();
        runner.GetTransform().SetPosition(c.start);
        EXPECT_EQ(runner.Move(c.motion), c.flags);
        const glm::vec3 position = runner.GetTransform().Position();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(position[axis], c.expected[axis], kTolerance) << "axis " << axis;
        }
        EXPECT_EQ(runner.IsGrounded(), c.flags == CollisionFlags::Below);
    }
}

TEST(CharacterControllerTest, TriggersDoNotBlockButSeeTheCharacterComeAndGo) {
    test::StepWorld world;
    std::vector<std::string> journal;
    // The strip covers z from 2 to 4, so the first move ends in its middle and the second, at z =
    // 6, is clear of it.
    GameObject& strip = MakeBlock("Strip", {0.f, 0.f, 3.f}, {4.f, 4.f, 2.f}, Layers::Default, true);
    strip.AddComponent<ContactRecorder>(&journal);
    CharacterController& runner = MakeRunner();

    EXPECT_EQ(runner.Move({0.f, 0.f, 3.f}), CollisionFlags::None);
    // Far tighter than kTolerance: a trigger must not shorten the move at all, not even by the
    // skin.
    EXPECT_NEAR(runner.GetTransform().Position().z, 3.f, 1e-5f);
    // A step is needed while the runner is inside. With both moves before a single step, the
    // runner would be seen only beyond the strip.
    world.Step(0.02);
    runner.Move({0.f, 0.f, 3.f});
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 Strip enter Runner", "2 Strip exit Runner"}));
}

TEST(CharacterControllerTest, SteeringAndAPushBackImpulseOnTheSameObjectAddUp) {
    test::StepWorld world;
    CharacterController& runner = MakeRunner();
    Rigidbody& body = runner.GetGameObject().AddComponent<Rigidbody>();
    // Without gravity the impulse is the body's only source of motion, so y plays no part in the
    // result.
    body.useGravity = false;
    body.AddForce({0.f, 0.f, -5.f}, ForceMode::Impulse);
    for (int step = 0; step < 10; ++step) {
        // Moving before each step means that the body must carry on from the moved position. Ten
        // moves of 0.1 give x = 1, while ten steps of 0.02 at speed -5 give z = -1.
        runner.Move({0.1f, 0.f, 0.f});
        world.Step(0.02);
    }
    const glm::vec3 position = runner.GetTransform().Position();
    EXPECT_NEAR(position.x, 1.f, 1e-4f) << "steering is not undone by the body's write-back";
    EXPECT_NEAR(position.z, -1.f, 1e-4f) << "steering does not cancel the push";
    // The push keeps its full speed: steering moves the object without feeding into the body's
    // velocity along z.
    EXPECT_NEAR(body.Velocity().z, -5.f, 1e-4f);
}

}  // namespace
}  // namespace engine
