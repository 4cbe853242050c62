/*
 * Tests what targets share: sorting contacts by the other object's layer, the onDisable list, the
 * reaction to bullets and the player, the scale punch and the side-to-side movement. JournalTarget
 * replaces the contact hooks with journal entries, so the dispatch tests can compare the exact
 * calls and their order with the kContacts table. Those tests call the contact handlers directly,
 * and one test lets the physics world deliver the contact. The rest use a plain Target and step
 * the world frame by frame where timing matters.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "TrackTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "game/level/Character.h"
#include "game/track/HardTarget.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Target.h"

using namespace engine;

namespace {

// Writes every hook it receives, and its onDisable work, into one journal, so the order of
// the two shows.
template <class Base>
class JournalTarget : public Base {
public:
    std::vector<std::string> journal;

    // None of the three overrides calls its base, so a contact neither stops the bullet nor breaks
    // the target, and the journal holds the dispatch alone.
    void OnCollideBullet(Bullet&) override { journal.push_back("bullet"); }
    void OnCollidePlayer(Character&) override { journal.push_back("player"); }
    void OnCollideClearMapObject() override { journal.push_back("clearMap"); }
};

// One kind of other object, with the journal expected when it enters a trigger and when it hits a
// solid target. An empty list means the contact must be ignored.
struct Contact {
    const char* what;
    int layer;
    // Whether the other object carries the component its layer stands for.
    bool withComponent;
    std::vector<std::string> trigger;
    std::vector<std::string> collision;
};

// The layer alone is not enough for bullets and the player: without the component nothing is
// called. The player row shows the two differences between the paths: a trigger runs onDisable
// first, a solid contact does not run it. The map clearer acts through triggers alone.
const Contact kContacts[] = {
    {"bullet", Layers::Bullet, true, {"bullet"}, {"bullet"}},
    {"bullet layer, no Bullet", Layers::Bullet, false, {}, {}},
    {"player", Layers::Player, true, {"onDisable", "player"}, {"player"}},
    {"player layer, no Character", Layers::Player, false, {}, {}},
    {"map clearer", Layers::ClearMap, true, {"clearMap"}, {}},
    {"another target", Layers::Target, true, {}, {}},
    {"a piece", Layers::NonTarget, true, {}, {}},
    {"scenery", Layers::Default, true, {}, {}},
};

class TargetTest : public TrackTest {
protected:
    // The other side of a contact: a collider on `layer`, with the component that layer
    // stands for when asked.
    Collider& Other(const Contact& contact) {
        GameObject& object = GameObject::Create(contact.what);
        object.GetTransform().SetPosition({50.f, 0.f, 0.f});
        object.SetLayer(contact.layer);
        if (contact.withComponent && contact.layer == Layers::Bullet) {
            object.AddComponent<Bullet>();
        }
        if (contact.withComponent && contact.layer == Layers::Player) {
            object.AddComponent<Character>().SetEnabled(false);
        }
        auto& collider = object.AddComponent<BoxCollider>();
        collider.isTrigger = true;
        return collider;
    }

    // T has to have a journal, as JournalTarget does. The callback holds the target by reference,
    // so it must not run after the target is gone.
    template <class T>
    T& Journaled() {
        T& target = Make<T>("Target");
        target.onDisable.push_back([&target] { target.journal.push_back("onDisable"); });
        return target;
    }
};

TEST_F(TargetTest, TriggerContactsDispatchByTheOtherObjectsLayer) {
    for (const Contact& contact : kContacts) {
        auto& target = Journaled<JournalTarget<Target>>();
        target.OnTriggerEnter(Other(contact));
        EXPECT_EQ(target.journal, contact.trigger) << contact.what;
    }
}

// A solid contact arrives as a Collision, so the test fills in the collider and the object by
// hand. The player row expects "player" without "onDisable", since the solid path leaves that list
// alone.
TEST_F(TargetTest, SolidContactsDispatchByLayerWithoutTheOnDisableWork) {
    for (const Contact& contact : kContacts) {
        auto& target = Journaled<JournalTarget<HardTarget>>();
        Collider& other = Other(contact);
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.GetGameObject();
        target.OnCollisionEnter(collision);
        EXPECT_EQ(target.journal, contact.collision) << contact.what;
    }
}

// The clearer starts 5 units away and is then put 0.3 from the target's centre. The journal must
// hold a single entry although several frames pass during the overlap: the contact is reported on
// entry, not per frame.
TEST_F(TargetTest, ThePhysicsWorldsTriggerContactReachesTheDispatch) {
    auto& target = Make<JournalTarget<Target>>("Target");
    target.GetGameObject().AddComponent<BoxCollider>().isTrigger = true;
    GameObject& clearer = GameObject::Create("ClearMap");
    clearer.SetLayer(Layers::ClearMap);
    clearer.GetTransform().SetPosition({0.f, 0.f, -5.f});
    clearer.AddComponent<BoxCollider>();
    world.RunFor(0.1);
    EXPECT_TRUE(target.journal.empty());
    clearer.GetTransform().SetPosition({0.f, 0.f, 0.3f});
    world.RunFor(0.1);
    EXPECT_EQ(target.journal, std::vector<std::string>{"clearMap"});
}

// The second call must add nothing, which shows that the list is emptied by the first. That keeps
// a bullet hole from being given back twice.
TEST_F(TargetTest, OnDisableRunsInOrderOnceAndEmptiesTheList) {
    auto& target = Make<Target>("Target");
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        target.onDisable.push_back([&ran, i] { ran.push_back(i); });
    }
    target.RunOnDisable();
    target.RunOnDisable();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(target.onDisable.empty());
}

// The same body enters twice with no frame in between. The first entry empties the list and
// switches the target off, so the counter stays at 1.
TEST_F(TargetTest, PlayerThroughTheTriggerRunsOnDisableOnceAndBreaksTheTarget) {
    auto& target = Make<Target>("Target");
    int returned = 0;
    target.onDisable.push_back([&returned] { ++returned; });
    Frames();
    Character& runner = Runner();
    Collider& body = runner.GetGameObject().AddComponent<BoxCollider>();
    target.OnTriggerEnter(body);
    target.OnTriggerEnter(body);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(target.GetGameObject().ActiveSelf());
}

// A plain target ends the bullet's flight but survives it; breaking is left to the player's
// contact.
TEST_F(TargetTest, BaseBulletHitEndsTheBulletsFlight) {
    auto& target = Make<Target>("Target");
    Bullet& bullet = Shoot(3.f);
    target.OnCollideBullet(bullet);
    EXPECT_FALSE(bullet.isMoving);
    EXPECT_TRUE(target.GetGameObject().ActiveSelf());
}

// With a depth scale of 2 around z = 10 the near face lies at 10 - 2 / 2 = 9. The x and y come
// from the bullet, so the target's own x of 3 plays no part.
TEST_F(TargetTest, SurfacePositionIsOnTheNearFaceLevelWithTheBullet) {
    auto& target = Make<Target>("Target");
    target.GetTransform().SetPosition({3.f, 0.f, 10.f});
    target.GetTransform().SetLocalScale({1.f, 1.f, 2.f});
    const glm::vec3 surface = target.GetSurfacePosition({0.2f, 1.f, 5.f});
    EXPECT_FLOAT_EQ(surface.x, 0.2f);
    EXPECT_FLOAT_EQ(surface.y, 1.f);
    EXPECT_FLOAT_EQ(surface.z, 9.f);
}

// DoScale runs before any frame, so it has to read the resting scale itself; a scale not yet read
// would make the punch return to a wrong size. The peak is a tenth above rest, 2 * 1.1 = 2.2,
// about 0.25 s in.
TEST_F(TargetTest, ScalePunchWorksBeforeTheStartStepAndComesBackToRest) {
    auto& target = Make<Target>("Target");
    target.GetTransform().SetLocalScale(glm::vec3(2.f));
    target.DoScale();
    EXPECT_EQ(target.defaultScale, glm::vec3(2.f));
    float peak = 0.f;
    double peakAt = 0.0;
    // 40 frames are about 0.67 s, enough for the punch to rise and settle back to exactly 2.
    for (int frame = 1; frame <= 40; ++frame) {
        Frames();
        // The strict comparison keeps the first frame that reaches the peak.
        if (const float x = target.GetTransform().LocalScale().x; x > peak) {
            peak = x;
            peakAt = frame / 60.0;
        }
    }
    EXPECT_FLOAT_EQ(peak, 2.2f);
    EXPECT_NEAR(peakAt, 0.25, 2.5 / 60.0);
    EXPECT_EQ(target.GetTransform().LocalScale(), glm::vec3(2.f));
}

// Frame by frame, the times at which a mover stands at either end of its swing.
std::vector<std::pair<double, float>> Turns(engine::World& world, const Target& target,
                                            double seconds) {
    std::vector<std::pair<double, float>> turns;
    for (int frame = 1; frame <= seconds * 60.0; ++frame) {
        world.Step(1.0 / 60.0);
        const float x = target.GetTransform().Position().x;
        // Exact comparison works because a leg ends exactly on startX or endX.
        const bool atEnd = x == target.startX || x == target.endX;
        // Skips repeats of the end noted last, so a mover that stands there for several frames
        // gives one entry, with the time it arrived.
        if (atEnd && (turns.empty() || turns.back().second != x)) {
            turns.emplace_back(frame / 60.0, x);
        }
    }
    return turns;
}

// The ends are one unit either side of the middle. The first half leg takes 1.5 s and each whole
// leg 3 s, so the turns come at 1.5, 4.5 and 7.5 s, and the next would fall after the 8 s watched.
TEST_F(TargetTest, MovingTargetSwingsBetweenTheEndsAtAWholeLegPerThreeSeconds) {
    // From the middle the first leg takes half a whole one, towards startX when dir starts at
    // -1 (it flips before each leg).
    for (const auto& [startDir, firstEnd] : {std::pair{-1, -1.f}, std::pair{1, 1.f}}) {
        auto& target = Make<Target>("Mover");
        // The start step runs first, so that it cannot change the dir and movement set by hand
        // below.
        Frames();
        target.dir = startDir;
        target.Move();
        const auto turns = Turns(world, target, 8.0);
        // Stops the test here when turns are missing, because the lines below index the list.
        ASSERT_EQ(turns.size(), 3u) << startDir;
        // The tolerance grows by three frames per leg, since each leg may begin a little late and
        // the delays add up.
        const double frames = 3.0 / 60.0;
        EXPECT_EQ(turns[0].second, firstEnd) << startDir;
        EXPECT_NEAR(turns[0].first, 1.5, frames) << startDir;
        EXPECT_EQ(turns[1].second, -firstEnd) << startDir;
        EXPECT_NEAR(turns[1].first, 4.5, 2 * frames) << startDir;
        EXPECT_EQ(turns[2].second, firstEnd) << startDir;
        EXPECT_NEAR(turns[2].first, 7.5, 3 * frames) << startDir;
        Object::DestroyImmediate(target.GetGameObject());
    }
}

// IsMoving is set before the target wakes and the scale before its first frame, so the start step
// sees both.
TEST_F(TargetTest, StartStepReadsTheRestingScaleAndSetsAMoverGoing) {
    auto& target = Make<Target>("Mover", [](Target& t) { t.IsMoving = true; });
    target.GetTransform().SetLocalScale(glm::vec3(1.5f));
    Frames();
    EXPECT_EQ(target.defaultScale, glm::vec3(1.5f));
    ASSERT_TRUE(target.dir == 1 || target.dir == -1);
    // The first leg heads for startX when dir came up +1 after its flip.
    world.RunFor(0.5);
    const float x = target.GetTransform().Position().x;
    // dir may come up either way, so the check uses the product: with +1 the mover is at a
    // negative x, with -1 at a positive one. At 0.5 s it is still on its first leg of 1.5 s.
    EXPECT_LT(x * static_cast<float>(target.dir), 0.f);
}

}  // namespace
