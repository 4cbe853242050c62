/*
 * Plays short scenes with real templates and checks the outcome by position and state: a runner
 * pushed against walls, a fragment that falls, rides the belt and is crushed, and shots sent at a
 * row of objects. Place, Runner and Fire put the actors into the fixture's world, and the tests
 * then let time pass before they look. The expected numbers follow from the sizes of the
 * templates, so changing a wall, the belt or the track width means changing them here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TemplateWorld.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "game/core/ItemPoolManager.h"
#include "game/upgrades/Piece.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/Bullet.h"

namespace content {
namespace {

using namespace engine;

// The templates together under the engine's physics: what stops the runner, where fragments
// go, and which objects take the shots.
class TrackPhysicsTest : public TemplateWorld {
protected:
    GameObject& Place(std::string_view name, const glm::vec3& position) {
        GameObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    CharacterController& Runner(const glm::vec3& position) {
        GameObject& object = GameObject::Create("Runner");
        object.SetLayer(Layers::Player);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<CharacterController>(kRunnerRadius, 1.2f,
                                                        glm::vec3(0.f, 0.62f, 0.f));
    }

    Bullet& Fire(const glm::vec3& from) {
        Bullet& bullet = *Make(TrackTemplates::bullet).GetComponent<Bullet>();
        bullet.GetTransform().SetPosition(from);
        // This turn sends the bullet towards +z, the direction in which the shot test sets up its
        // objects and measures the flight.
        bullet.GetTransform().SetEulerAngles({0.f, -90.f, 0.f});
        bullet.SetDame(2.f, 2.f, 0);
        // A range of 20 at speed 10 lasts longer than the one second the shot test runs, so a
        // bullet that has stopped there was stopped by an object.
        bullet.SetDistane(20.f);
        bullet.SetSpeed(10.f);
        bullet.Fly();
        return bullet;
    }

    static constexpr float kRunnerRadius = 0.3f;
};

TEST_F(TrackPhysicsTest, TheRunnerSteersUpToTheSideWallsAndTheLaneDividers) {
    Place(TrackTemplates::track, glm::vec3(0.f));
    Place(TrackTemplates::wall, {0.f, 0.f, 10.f});
    struct Case {
        const char* what;
        glm::vec3 start;
        float steer;
        float stopsAt;
    };
    // The runner's centre stops one radius short of a surface. The side walls' inner faces are at
    // 1.5, which gives 1.2; the divider reaches 0.1 to each side of x = 0, which gives 0.4.
    const float inside = 1.5f - kRunnerRadius;
    const float wallSide = 0.1f + kRunnerRadius;
    // Each steer would carry the runner past the obstacle if nothing held it: from 0 by 5 ends
    // beyond the side wall, and from -1 by 2 ends at 1, across the divider.
    for (const Case& c : {Case{"right wall", {0.f, 0.f, 3.f}, 5.f, inside},
                          Case{"left wall", {0.f, 0.f, 3.f}, -5.f, -inside},
                          Case{"divider from the left", {-1.f, 0.f, 10.f}, 2.f, -wallSide},
                          Case{"divider from the right", {1.f, 0.f, 10.f}, -2.f, wallSide}}) {
        SCOPED_TRACE(c.what);
        // Starts slightly above the floor, so that the runner doesn't begin in contact with it.
        CharacterController& runner = Runner(c.start + glm::vec3(0.f, 0.02f, 0.f));
        Frames();
        runner.Move({c.steer, 0.f, 0.f});
        EXPECT_NEAR(runner.GetTransform().Position().x, c.stopsAt, 0.03f);
        // Removed at once, because the next case may start on the same spot: both side wall cases
        // begin at z = 3 in the middle of the track.
        Object::DestroyImmediate(runner.GetGameObject());
    }
}

TEST_F(TrackPhysicsTest, FragmentsLieOnTheTrackThenRideTheSlideRayIntoACrusher) {
    Place(TrackTemplates::track, glm::vec3(0.f));
    SlideRay& ray = *Place(TrackTemplates::slideRay, {2.1f, 0.f, 0.f}).GetComponent<SlideRay>();
    Place(TrackTemplates::crusher, {2.1f, 0.f, 9.f});
    auto& pool = GameObject::Create("Pieces").AddComponent<ItemPoolManager>();
    pool.prefab = TrackTemplates::Get(TrackTemplates::piece).get();
    Frames();
    // The cast to a reference throws if the pool hands out anything but a Piece, which ends the
    // test here.
    auto& piece = dynamic_cast<Piece&>(*pool.GetInstance(nullptr));
    piece.GetTransform().SetPosition({0.2f, 0.7f, 4.f});
    // Has to be set before FlyToRay is called below, since this is the belt the piece is to land
    // on.
    piece.SlideRay = ray;

    world.RunFor(1.5);
    const glm::vec3 lying = piece.GetTransform().Position();
    EXPECT_NEAR(lying.y, 0.05f, 0.03f);
    // Still between the side walls, whose inner faces are at 1.5, and so not yet on the belt at x
    // = 2.1.
    EXPECT_LT(std::abs(lying.x), 1.5f);
    EXPECT_FALSE(piece.IsAboveSlideRay);

    // Its target breaks: over the wall onto the belt, which carries it at the belt's speed.
    piece.FlyToRay();
    // Long enough to land on the belt, yet too short to reach the crusher at z = 9, where the
    // piece would be switched off before these checks.
    world.RunFor(0.9);
    ASSERT_TRUE(piece.IsAboveSlideRay);
    EXPECT_FLOAT_EQ(piece.Speed, ray.GetSpeed());
    EXPECT_NEAR(piece.GetTransform().Position().x, 2.1f, 0.35f);

    world.RunFor(1.5);
    // The crusher gives the piece back to its pool instead of destroying it: the object is
    // inactive and waits among the reusable ones.
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.reusableInstances.size(), 1u);
}

TEST_F(TrackPhysicsTest, ShotsStopAtTargetsAndPassOverPickupsAndThroughTheRest) {
    struct Case {
        std::string_view name;
        float height;
        bool stops;
    };
    const float shot = TrackTemplates::shotHeight;
    // Walls are low lane dividers, so only a shot that reaches one is stopped.
    const Case cases[] = {
        {TrackTemplates::propGate, shot, true},       {TrackTemplates::moneyGate, shot, true},
        {TrackTemplates::damageGate, shot, true},     {TrackTemplates::checkPoint, shot, true},
        {TrackTemplates::circleTarget, shot, true},   {TrackTemplates::pedestal, shot, true},
        {TrackTemplates::wall, 0.3f, true},           {TrackTemplates::moneyPack, shot, false},
        {TrackTemplates::doubleGun, shot, false},     {TrackTemplates::saw, shot, false},
        {TrackTemplates::conveyorGreen, shot, false}, {TrackTemplates::gunReward, shot, false},
    };
    constexpr float kAt = 5.f;
    std::vector<Bullet*> bullets;
    float lane = 0.f;
    for (const Case& c : cases) {
        // Lanes 20 units apart keep a shot from meeting its neighbour's object.
        Place(c.name, {lane, 0.f, kAt});
        bullets.push_back(&Fire({lane, c.height, 1.f}));
        lane += 20.f;
    }
    world.RunFor(1.f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].name));
        const Bullet& bullet = *bullets[i];
        // Both checks are needed: a shot that is stopped has to rest before z = 6, one unit behind
        // the object's position, and a shot that passes has to be beyond it and still moving. The
        // bullets are read after the run, so a stopped one must still exist.
        EXPECT_EQ(!bullet.isMoving, cases[i].stops);
        EXPECT_EQ(bullet.GetTransform().Position().z < kAt + 1.f, cases[i].stops);
    }
}

}  // namespace
}  // namespace content
