/*
 * Exercises the slide ray, its conveyor and the pieces that ride on it or fly to it. The fixture
 * builds a small ray and steps the world once; tests then publish the level start, feed contacts
 * straight to the conveyor's handlers or launch a piece, and advance time to read positions. The
 * ray takes its pace at the level start and hands it to a touching piece, so StartLevel() has to
 * come before the contact in the riding test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/track/SlideRayObject.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/SlideRay.h"
#include "tests/game/track/PlayerContact.h"

using namespace engine;

namespace {

// A ray at world X 2 with one arrow on a long travel and its conveyor collider.
class SlideRayTest : public ::testing::Test {
protected:
    // The end lies 100 units along the arrow's path, so an arrow moving about 5 units a second
    // can't reach it within these short runs. The closing step lets the components start before a
    // test touches them.
    SlideRayTest() {
        GameObject& object = GameObject::Create("SlideRay");
        object.GetTransform().SetPosition({2.f, 0.f, 0.f});
        ray = &object.AddComponent<SlideRay>();
        Transform& root = object.GetTransform();
        ray->start = GameObject::Create("Start", &root).GetTransform();
        GameObject& end = GameObject::Create("End", &root);
        end.GetTransform().SetLocalPosition({0.f, 100.f, 0.f});
        ray->end = end.GetTransform();
        arrow = &GameObject::Create("Arrow", &root).GetTransform();
        ray->listArrow = {*arrow};
        conveyor = &GameObject::Create("Conveyor", &root).AddComponent<SlideRayObject>();
        conveyor->ray = *ray;
        world.Step(frame);
    }

    static Piece& MakePiece(int layer) {
        GameObject& object = GameObject::Create("Piece");
        object.SetLayer(layer);
        return object.AddComponent<Piece>();
    }

    // Fills in only the other object, which is enough to call the handlers by hand without waiting
    // for the physics world to report a contact.
    static Collision Touching(Piece& piece) {
        Collision collision;
        collision.gameObject = &piece.GetGameObject();
        return collision;
    }

    static void StartLevel() { Singleton<Observer>::Instance().Notify(ObserverKey::StartGame); }

    World world;
    PlayerContact player;
    SlideRay* ray = nullptr;
    Transform* arrow = nullptr;
    SlideRayObject* conveyor = nullptr;
};

TEST_F(SlideRayTest, KeepsThePaceThePlayerHadWhenTheLevelStarted) {
    // One physics step of arrow travel is the tolerance: frames and steps need not line up.
    const float slack = 5.f * Time::fixedDeltaTime;
    world.RunFor(1.0, frame);
    EXPECT_NEAR(arrow->LocalPosition().y, 5.f, slack) << "the belt runs before the level starts";
    EXPECT_FLOAT_EQ(ray->GetTransform().Position().z, 0.f);

    StartLevel();
    // The pace drops from 5 to 4 at the level start. The arrow therefore stands near 5 + 4 = 9
    // after the next second, while the ray itself has moved about 1 along z.
    EXPECT_FLOAT_EQ(ray->GetSpeed(), 4.f);
    world.RunFor(1.0, frame);
    EXPECT_NEAR(arrow->LocalPosition().y, 9.f, slack);
    EXPECT_NEAR(ray->GetTransform().Position().z, 1.f, slack);

    // Changes the player's speed after the start. The ray still gains 1 unit in the next second,
    // so it holds the pace it took earlier and doesn't read the player's speed again.
    player.character.SetStraightSpeed(2.f);
    world.RunFor(1.0, frame);
    EXPECT_NEAR(ray->GetTransform().Position().z, 2.f, slack) << "a strip's pace does not reach it";
    EXPECT_FLOAT_EQ(ray->GetTransform().Position().x, 2.f);
}

TEST_F(SlideRayTest, FragmentsRideOnlyWhileTheyTouchTheConveyor) {
    StartLevel();
    Piece& fragment = MakePiece(Layers::NonTarget);
    // Gets the same contact as the fragment and differs only in its layer, so the layer alone
    // decides who rides.
    Piece& stranger = MakePiece(Layers::Default);
    Collision onFragment = Touching(fragment);
    Collision onStranger = Touching(stranger);
    conveyor->OnCollisionEnter(onFragment);
    conveyor->OnCollisionEnter(onStranger);
    EXPECT_TRUE(fragment.IsAboveSlideRay);
    EXPECT_FLOAT_EQ(fragment.Speed, 4.f);
    EXPECT_FALSE(stranger.IsAboveSlideRay);

    // Half a second at speed 4 gives 2 units along z, with one physics step of travel as
    // tolerance.
    world.RunFor(0.5, frame);
    const float rode = fragment.GetTransform().Position().z;
    EXPECT_NEAR(rode, 2.f, 4.f * Time::fixedDeltaTime);
    EXPECT_FLOAT_EQ(stranger.GetTransform().Position().z, 0.f);

    conveyor->OnCollisionExit(onFragment);
    EXPECT_FALSE(fragment.IsAboveSlideRay);
    world.RunFor(0.5, frame);
    // Compared with the recorded distance and not with 2, because the point is that no movement at
    // all follows the exit.
    EXPECT_FLOAT_EQ(fragment.GetTransform().Position().z, rode);
}

TEST_F(SlideRayTest, FragmentFliesOntoTheRayKeepingItsDepth) {
    Piece& fragment = MakePiece(Layers::NonTarget);
    // The flight takes its destination from this reference, so it is set before FlyToRay().
    fragment.SlideRay = *ray;
    fragment.GetTransform().SetPosition({0.f, 1.f, 7.f});
    fragment.FlyToRay();

    // Half of the 0.5 second flight: 0.5³ x 2 = 0.25. The piece moves at about 3 units a second at
    // this moment, so the tolerance of 0.06 covers 0.02 seconds of timing difference.
    world.RunFor(0.25, frame);
    // Cubic ease-in: an eighth of the way at half time.
    EXPECT_NEAR(fragment.GetTransform().Position().x, 0.25f, 0.06f);
    // Brings the total to 0.55 seconds, just past the end of the flight.
    world.RunFor(0.3, frame);
    const glm::vec3 landed = fragment.GetTransform().Position();
    EXPECT_FLOAT_EQ(landed.x, 2.f);
    EXPECT_FLOAT_EQ(landed.y, 0.4f);
    EXPECT_FLOAT_EQ(landed.z, 7.f);
}

TEST_F(SlideRayTest, ReusedFragmentForgetsItsEarlierFlight) {
    auto pieceTemplate = std::make_shared<Template>("Piece", [](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create("Piece", parent);
        object.AddComponent<Piece>();
        return object;
    });
    ItemPoolManager& pool = GameObject::Create("PiecePool").AddComponent<ItemPoolManager>();
    // The pool gets a plain pointer, so the local shared_ptr must stay alive until the last
    // GetInstance().
    pool.prefab = pieceTemplate.get();
    // The cast holds because the template puts a Piece on each object it builds.
    auto* fragment = static_cast<Piece*>(pool.GetInstance(nullptr));
    ASSERT_NE(fragment, nullptr);
    fragment->SlideRay = *ray;
    // Dirties everything a new user could inherit: the riding flag, the speed and, with
    // FlyToRay(), a running flight.
    fragment->IsAboveSlideRay = true;
    fragment->Speed = 4.f;
    fragment->FlyToRay();
    // Stops a fifth of the way through the flight, so the piece goes back with 0.4 seconds still
    // to fly.
    world.RunFor(0.1, frame);
    fragment->ReturnToPool();

    auto* reused = static_cast<Piece*>(pool.GetInstance(nullptr));
    ASSERT_EQ(reused, fragment);
    EXPECT_FALSE(reused->IsAboveSlideRay);
    EXPECT_FLOAT_EQ(reused->Speed, 0.f);
    reused->GetTransform().SetPosition({-1.f, 1.f, 3.f});
    // Long enough to expose leftovers: the old flight would have ended at x 2, and riding on at
    // speed 4 would have moved z from 3 to 5.
    world.RunFor(0.5, frame);
    EXPECT_EQ(reused->GetTransform().Position(), glm::vec3(-1.f, 1.f, 3.f));
}

}  // namespace
