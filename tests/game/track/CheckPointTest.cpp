/*
 * Checks how a checkpoint shows and counts capacity. The first world step after creation displays
 * the saved capacity, so that must be written beforehand. Published CapacityInGame values then
 * raise the count, and the player's contact publishes the count on the CheckPoint topic, resets it
 * on both checkpoints and deactivates the one passed. Results are asserted straight after Notify
 * or the contact, with no further step, so the messages have to be delivered synchronously.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/track/CheckPoint.h"
#include "tests/game/track/PlayerContact.h"

using namespace engine;

namespace {

// Records the payloads of one topic.
class TopicListener : public Behaviour {
public:
    // The topic is needed at construction because Awake subscribes with it.
    explicit TopicListener(std::string topic) : topic(std::move(topic)) {}
    // -1 marks a notification without a payload. A payload of another type makes std::get throw,
    // which fails the test.
    void Record(ObserverData data) {
        payloads.push_back(data ? std::get<std::int32_t>(*data) : -1);
    }

    std::string topic;
    std::vector<int> payloads;

protected:
    void Awake() override {
        Singleton<Observer>::Instance().AddObserver(
            topic, Observer::CallBackObserver(this, &TopicListener::Record));
    }
    void OnDestroy() override {
        // No handle is kept from Awake, so the observer is named again by the same topic, object
        // and method.
        Singleton<Observer>::Instance().RemoveObserver(
            topic, Observer::CallBackObserver(this, &TopicListener::Record));
    }
};

class CheckPointTest : public ::testing::Test {
protected:
    CheckPoint& MakeCheckPoint(const char* name) {
        GameObject& object = GameObject::Create(name);
        CheckPoint& checkPoint = object.AddComponent<CheckPoint>();
        // Four icons are enough: a fifth extra unit completes a cylinder, and the icons start
        // again from none.
        for (int i = 0; i < 4; ++i) {
            checkPoint.listBullet.emplace_back(
                GameObject::Create("Bullet", &object.GetTransform()));
        }
        checkPoint.capacityAddText =
            GameObject::CreateWith<RectTransform>("Text", &object.GetTransform())
                .AddComponent<Text>();
        checkPoint.image5 = GameObject::Create("Image5", &object.GetTransform());
        checkPoint.image10 = GameObject::Create("Image10", &object.GetTransform());
        return checkPoint;
    }

    static int ShownIcons(const CheckPoint& checkPoint) {
        int shown = 0;
        for (const Ref<GameObject>& icon : checkPoint.listBullet) {
            shown += icon->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    static void PublishCapacity(int reached) {
        Singleton<Observer>::Instance().Notify(ObserverKey::CapacityInGame,
                                               ObserverData(std::int32_t{reached}));
    }

    World world;
};

TEST_F(CheckPointTest, StartShowsTheSavedCapacity) {
    struct Case {
        float saved;
        bool plainCylinder;
        int icons;
    };
    // The icons stand for the whole units beyond a multiple of five: 7.4 counts as 7, two past 5,
    // and 9.9 as 9, four past 5. A fraction adds no icon, yet 5.5 already leaves the plain
    // cylinder.
    const Case cases[] = {
        {5.f, true, 0},
        {7.4f, false, 2},
        // A whole cylinder more is no longer the plain one, though no icon is left over.
        {10.f, false, 0},
        {5.5f, false, 0},
        {9.9f, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Prefs::SAVECAPACITY(c.saved);
        CheckPoint& checkPoint = MakeCheckPoint("CheckPoint");
        world.Step(1.0 / 60.0);
        EXPECT_EQ(checkPoint.image5->ActiveSelf(), c.plainCylinder);
        EXPECT_EQ(checkPoint.image10->ActiveSelf(), !c.plainCylinder);
        if (!c.plainCylinder) {
            EXPECT_EQ(ShownIcons(checkPoint), c.icons);
        }
        EXPECT_EQ(checkPoint.capacityAddText->text, "+0 Capacity");
        Object::DestroyImmediate(checkPoint.GetGameObject());
    }
}

TEST_F(CheckPointTest, CountsEveryFullCapacityBarOfTheRun) {
    Prefs::SAVECAPACITY(5.f);
    CheckPoint& checkPoint = MakeCheckPoint("CheckPoint");
    world.Step(1.0 / 60.0);
    // capacity counts the notifications, not their values, so three of them make 3.
    // currentCapacity is also 3 here, as 8 is three past 5; the 10 published below brings it to 0
    // while capacity goes on to 4.
    for (int reached : {6, 7, 8}) {
        PublishCapacity(reached);
    }
    EXPECT_EQ(checkPoint.capacity, 3);
    EXPECT_EQ(checkPoint.currentCapacity, 3);
    EXPECT_FALSE(checkPoint.image5->ActiveSelf());
    EXPECT_EQ(ShownIcons(checkPoint), 3);
    EXPECT_EQ(checkPoint.capacityAddText->text, "+3 Capacity");

    // A whole cylinder gained: with the saved capacity at its base the plain one is back.
    PublishCapacity(10);
    EXPECT_EQ(checkPoint.capacity, 4);
    EXPECT_EQ(checkPoint.currentCapacity, 0);
    EXPECT_TRUE(checkPoint.image5->ActiveSelf());
    EXPECT_FALSE(checkPoint.image10->ActiveSelf());
    EXPECT_EQ(checkPoint.capacityAddText->text, "+4 Capacity");
}

TEST_F(CheckPointTest, PassingOneHandsOverItsCountAndRestartsEveryCount) {
    Prefs::SAVECAPACITY(5.f);
    CheckPoint& passed = MakeCheckPoint("Passed");
    CheckPoint& ahead = MakeCheckPoint("Ahead");
    PlayerContact player;
    TopicListener& recorder =
        GameObject::Create("Recorder").AddComponent<TopicListener>(ObserverKey::CheckPoint);
    world.Step(1.0 / 60.0);
    bool ranOnDisable = false;
    passed.onDisable.emplace_back([&] { ranOnDisable = true; });
    for (int reached : {6, 7, 8}) {
        PublishCapacity(reached);
    }

    passed.OnTriggerEnter(player.collider);

    EXPECT_TRUE(ranOnDisable);
    // The count has to be sent before it is reset, or the payload would be 0 instead of 3.
    EXPECT_EQ(recorder.payloads, std::vector<int>{3});
    EXPECT_EQ(passed.capacity, 0);
    EXPECT_EQ(ahead.capacity, 0);
    EXPECT_FALSE(passed.GetGameObject().ActiveSelf());
    EXPECT_TRUE(ahead.GetGameObject().ActiveSelf()) << "a checkpoint does not end the level";

    // The one ahead had heard the same 6, 7 and 8, so without the reset on passing it would now
    // stand at 4.
    PublishCapacity(9);
    EXPECT_EQ(ahead.capacity, 1) << "the one ahead counts what is gained after the pass";
}

}  // namespace
