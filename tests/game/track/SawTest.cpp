/*
 * Checks a saw that swings between two end points and pushes the player back on touch. The fixture
 * builds the path with its ends and blade, and steps the world once so the saw is already moving
 * when a test begins. Touches are made by calling OnTriggerEnter directly, and running the world
 * between calls decides whether the next one counts. The saw allows three counted touches, after
 * which the whole path object is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/track/Saw.h"
#include "tests/game/track/PlayerContact.h"

using namespace engine;

namespace {

// A saw on a path from x = -1 to x = 1, under the object that holds both.
class SawTest : public ::testing::Test {
protected:
    SawTest() {
        GameObject& path = GameObject::Create("SawPath");
        GameObject& left = GameObject::Create("Left", &path.GetTransform());
        GameObject& right = GameObject::Create("Right", &path.GetTransform());
        left.GetTransform().SetPosition({-1.f, 0.f, 0.f});
        right.GetTransform().SetPosition({1.f, 0.f, 0.f});
        GameObject& blade = GameObject::Create("Saw", &path.GetTransform());
        saw = &blade.AddComponent<Saw>();
        saw->left = left.GetTransform();
        saw->right = right.GetTransform();
        // The first step sets the saw going, so both ends have to be assigned before it.
        world.Step(frame);
    }

    float X() const { return saw->GetTransform().Position().x; }

    // Members are built before the constructor body runs, so the world exists by the time the
    // objects are created.
    World world;
    Saw* saw = nullptr;
};

TEST_F(SawTest, FirstLegTakesItsShareOfAWholeLeg) {
    // Restart from the middle with a known first direction.
    Tween::Kill(&saw->GetTransform());
    saw->GetTransform().SetPosition({0.f, 0.f, 0.f});
    saw->dir = -1;
    saw->Move();

    world.RunFor(0.5, frame);
    EXPECT_NEAR(X(), -1.f, 0.05f) << "half the path in half a leg's time";
    world.RunFor(0.5, frame);
    EXPECT_NEAR(X(), 0.f, 0.05f);
    world.RunFor(0.5, frame);
    EXPECT_NEAR(X(), 1.f, 0.05f) << "the whole path in a whole leg's time";
    world.RunFor(0.5, frame);
    EXPECT_NEAR(X(), 0.f, 0.05f) << "and back again";
}

TEST_F(SawTest, TouchesWithinHalfASecondCountAndPushOnce) {
    PlayerContact player;
    world.Step(frame);

    saw->OnTriggerEnter(player.collider);
    saw->OnTriggerEnter(player.collider);
    // The third call comes 0.4 s after the counted touch, still inside the half second, so three
    // calls take only one from the count of 3.
    world.RunFor(0.4, frame);
    saw->OnTriggerEnter(player.collider);

    EXPECT_EQ(saw->collideTimeRemain, 2);
    EXPECT_FLOAT_EQ(player.body.Velocity().z, -5.f) << "one push back, not two";

    // This makes 0.6 s since the counted touch, so the next one counts.
    world.RunFor(0.2, frame);
    saw->OnTriggerEnter(player.collider);
    EXPECT_EQ(saw->collideTimeRemain, 1) << "touches count again after half a second";
}

TEST_F(SawTest, ThirdTouchTakesAwayTheSawWithItsPath) {
    PlayerContact player;
    GameObject& path = saw->GetTransform().Parent()->GetGameObject();
    world.Step(frame);
    for (int touch = 1; touch <= 3; ++touch) {
        EXPECT_TRUE(path.ActiveSelf()) << "before touch " << touch;
        saw->OnTriggerEnter(player.collider);
        // Waiting 0.6 s lets each touch count, so the path survives two touches and goes with the
        // third.
        world.RunFor(0.6, frame);
    }
    EXPECT_FALSE(path.ActiveSelf());
}

TEST_F(SawTest, OnlyThePlayerIsTouched) {
    GameObject& other = GameObject::Create("Debris");
    other.SetLayer(Layers::NonTarget);
    BoxCollider& collider = other.AddComponent<BoxCollider>();
    saw->OnTriggerEnter(collider);
    EXPECT_EQ(saw->collideTimeRemain, 3);
    EXPECT_TRUE(saw->canCollide);
}

}  // namespace
