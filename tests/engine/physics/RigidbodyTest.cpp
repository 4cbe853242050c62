/*
 * Drives rigid bodies with fixed steps and checks their velocity, their position and the contacts
 * they report. The first three tests use a body without gravity, so that only the force, the drag
 * or the deactivation under test can change its motion. The last two use FallScene, where a piece
 * drops onto a floor and both write their callbacks into one journal. There the order and the
 * frame of the lines matter as much as their content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactRecorder.h"

namespace engine {
namespace {

using test::ContactRecorder;
using Journal = std::vector<std::string>;

// Gravity is off, so the velocity changes only through drag and what the test applies. The
// collider is a box of default size.
Rigidbody& MakeFloatingBody(GameObject& object, float mass, float drag) {
    object.AddComponent<BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.mass = mass;
    body.drag = drag;
    body.useGravity = false;
    return body;
}

TEST(RigidbodyTest, ImpulseActsAtOnceAndDragSlowsTheBodyStepByStep) {
    test::StepWorld world;
    GameObject& runner = GameObject::Create("Runner");
    Rigidbody& body = MakeFloatingBody(runner, 2.f, 1.f);
    body.AddForce({0.f, 0.f, -5.f}, ForceMode::Impulse);
    // Read before the first step: the impulse of -5 on mass 2 must show at once as -5 / 2 = -2.5.
    EXPECT_FLOAT_EQ(body.Velocity().z, -2.5f);

    // Each step first scales the speed by 1 / (1 + drag * step), then moves the body by it.
    float speed = -2.5f;
    float z = 0.f;
    // Fifty steps of 0.02 s make one second, and the speed falls to 2.5 / 1.02^50 = 0.93. Slowing
    // must come before moving in this loop too, or z would drift from the body's position.
    for (int step = 0; step < 50; ++step) {
        world.Step(test::kStep);
        speed /= 1.f + 1.f * static_cast<float>(test::kStep);
        z += speed * static_cast<float>(test::kStep);
    }
    EXPECT_NEAR(body.Velocity().z, speed, 1e-4f);
    EXPECT_NEAR(runner.GetTransform().Position().z, z, 1e-3f);
    EXPECT_LT(std::abs(speed), 1.f) << "a second of drag 1 leaves well under half the speed";
}

// Force and Impulse divide by the mass, Acceleration and VelocityChange do not; Force and
// Acceleration are also multiplied by the step. With a push of 10 that gives 0.1, 0.2, 5 and 10,
// and a kinematic body stays at 0.
TEST(RigidbodyTest, ForceModesChangeTheVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        bool kinematic;
        float expected;
    };
    // A push of 10 on a body of mass 2, over one step of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, false, 10.f / 2.f * 0.02f},
        {ForceMode::Acceleration, false, 10.f * 0.02f},
        {ForceMode::Impulse, false, 10.f / 2.f},
        {ForceMode::VelocityChange, false, 10.f},
        {ForceMode::Impulse, true, 0.f},
    };
    for (const Case& c : cases) {
        // Adding 10 for a kinematic body tells the two Impulse rows apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.mode) + (c.kinematic ? 10 : 0));
        test::StepWorld world;
        GameObject& object = GameObject::Create("Body");
        Rigidbody& body = MakeFloatingBody(object, 2.f, 0.f);
        body.isKinematic = c.kinematic;
        world.Step(test::kStep);
        body.AddForce({10.f, 0.f, 0.f}, c.mode);
        // Force and Acceleration are spread over a step, so the velocity is read after one. With
        // drag 0 that step takes nothing from the two instant modes.
        world.Step(test::kStep);
        EXPECT_NEAR(body.Velocity().x, c.expected, 1e-5f);
    }
}

TEST(RigidbodyTest, VelocitySurvivesDeactivationAndTheBodyStandsStillMeanwhile) {
    test::StepWorld world;
    GameObject& object = GameObject::Create("Body");
    Rigidbody& body = MakeFloatingBody(object, 1.f, 0.f);
    body.SetVelocity({0.f, 0.f, 1.f});
    object.SetActive(false);
    world.RunFor(0.2, test::kStep);
    // Compared exactly, since an inactive body must not move at all in these ten steps.
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0.f));
    object.SetActive(true);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.f, 0.f, 1.f));
    world.RunFor(0.2, test::kStep);
    // The kept speed of 1 over 0.2 s gives 0.2; time spent inactive must not be made up for.
    EXPECT_NEAR(object.GetTransform().Position().z, 0.2f, 1e-4f);
}

// A fragment-like body on "NonTarget" dropped from 3 m onto a solid floor 1 thick (top at 0.5).
class FallScene {
public:
    explicit FallScene(ShapeKind shape) {
        floor.AddComponent<BoxCollider>(glm::vec3(10.f, 1.f, 10.f));
        // The floor has a recorder but no Rigidbody, so the tests also show that the side without
        // a body hears of the contact.
        floor.AddComponent<ContactRecorder>(&journal);
        piece.SetLayer(Layers::NonTarget);
        piece.GetTransform().SetPosition({0.f, 3.f, 0.f});
        // Any shape but Sphere gets the default box. Both shapes come to rest with their centre
        // half a unit above the floor.
        if (shape == ShapeKind::Sphere) {
            piece.AddComponent<SphereCollider>(0.5f);
        } else {
            piece.AddComponent<BoxCollider>();
        }
        piece.AddComponent<Rigidbody>();
        recorder = &piece.AddComponent<ContactRecorder>(&journal);
    }

    // Members are initialised from top to bottom: the world and the journal stand before the
    // objects are created, and Floor is made before Piece, the order in which the journal is
    // expected to name them.
    test::StepWorld world;
    Journal journal;
    GameObject& floor = GameObject::Create("Floor");
    GameObject& piece = GameObject::Create("Piece");
    ContactRecorder* recorder = nullptr;
};

TEST(RigidbodyTest, BodyFallingOntoASolidColliderCollidesOnceAndComesToRest) {
    for (ShapeKind shape : {ShapeKind::Box, ShapeKind::Sphere}) {
        SCOPED_TRACE(shape == ShapeKind::Box ? "box" : "sphere");
        FallScene scene(shape);
        // A drop of 2 m takes about 0.64 s, which leaves more than a second to settle. Bouncing
        // apart or touching again would add lines to the journal.
        scene.world.RunFor(2.0, test::kStep);

        ASSERT_EQ(scene.journal.size(), 2u) << ::testing::PrintToString(scene.journal);
        // The landing frame is not worked out by hand. It is taken from the first line, so the
        // comparison checks that both sides heard in the same frame.
        const std::string frame = scene.journal[0].substr(0, scene.journal[0].find(' '));
        EXPECT_EQ(scene.journal,
                  (Journal{frame + " Floor collide Piece", frame + " Piece collide Floor"}));
        // Floor top at 0.5 plus the piece's half height of 0.5.
        EXPECT_NEAR(scene.piece.GetTransform().Position().y, 1.f, 0.03f);

        const Collision& hit = scene.recorder->collisions.at(0);
        EXPECT_EQ(hit.gameObject, &scene.floor);
        EXPECT_EQ(hit.collider, scene.floor.GetComponent<BoxCollider>());
        // Falling 2 m: about sqrt(2 g h) = 6.3 m/s, downwards relative to the floor.
        EXPECT_NEAR(hit.relativeVelocity.y, -6.3f, 0.3f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f) << "from the floor towards the piece";
        EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);

        scene.journal.clear();
        scene.piece.GetTransform().SetPosition({0.f, 5.f, 0.f});
        scene.world.Step(test::kStep);
        // Read after the step, the counter still has the value the step stamped its lines with.
        const std::string now = std::to_string(Time::frameCount);
        EXPECT_EQ(scene.journal, (Journal{now + " Floor part Piece", now + " Piece part Floor"}))
            << "moving the transform teleports the body, and the contact ends at that step";
    }
}

TEST(RigidbodyTest, BodyFallsThroughASolidOnAnIgnoredLayer) {
    FallScene scene(ShapeKind::Box);
    // The floor is never given a layer, so this pair relies on new objects being on Default.
    Physics::IgnoreLayerCollision(Layers::NonTarget, Layers::Default);
    scene.world.RunFor(1.0, test::kStep);
    EXPECT_TRUE(scene.journal.empty());
    // The floor's underside is at -0.5, so a piece with its centre below -1 has passed it
    // completely. One second of free fall from 3 ends near -1.9.
    EXPECT_LT(scene.piece.GetTransform().Position().y, -1.f);
}

}  // namespace
}  // namespace engine
