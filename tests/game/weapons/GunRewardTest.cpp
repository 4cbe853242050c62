/*
 * Checks the reward at the end of a track: which gun model it shows, who can win by touching it,
 * and what follows a win. The fixture places a trigger, a runner and two hidden popups; moving the
 * runner and stepping the world produces the collision. Results are read from the observer topic,
 * the stored lose count and the visibility of popups and map. The tests step the world for
 * start-up and collisions, while a changed gun id is expected to take effect without a step.
 */
#include "game/weapons/GunReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/core/Accessory.h"
#include "game/core/ObserverKey.h"
#include "game/core/PersistentValue.h"
#include "game/core/Prefs.h"
#include "game/popups/PopUpLevelComplete.h"
#include "game/popups/PopUpReward.h"
#include "game/screens/UIManager.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;
using namespace weapons_test;

namespace {

constexpr int gunCount = 3;

// Every payload published on one topic.
struct TopicLog {
    explicit TopicLog(std::string topic) : topic(std::move(topic)) {
        // Registers the log's own address, so the log must stay where it was built until it is
        // destroyed. Payloads published before this point are missed, which lets a test begin
        // listening after its own set-up.
        Observer::Instance().AddObserver(this->topic,
                                         Observer::CallBackObserver(this, &TopicLog::On));
    }
    ~TopicLog() {
        // A callback built from the same object and method identifies the registration to remove.
        // Left registered, the topic would later call into a destroyed log.
        Observer::Instance().RemoveObserver(topic, Observer::CallBackObserver(this, &TopicLog::On));
    }
    void On(ObserverData data) { payloads.push_back(data); }

    std::string topic;
    std::vector<ObserverData> payloads;
};

// The gun reward at the end of a track, with one hidden gun model per catalogue gun, and the
// main screen's two popups it opens.
class GunRewardTest : public ::testing::Test {
protected:
    GunRewardTest() {
        // There are two gun records but three models and three skin entries, so the last index
        // differs between the lists: 1 for the records, 2 for the others.
        game.listGunData = {GunRecord(1.f, 3.f, 10.f), GunRecord(2.f, 4.f, 11.f)};
        game.listSkinData = std::vector<SkinData>(gunCount);
        game.map = &GameObject::Create("Map");
        screen.SetEnabled(false);
        screen.popUpReward = &Popup<PopUpReward>("PopUpReward");
        screen.popUpLevelComplete = &Popup<PopUpLevelComplete>("PopUpLevelComplete");

        GameObject& object = GameObject::Create("GunReward");
        object.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 5.f));
        object.AddComponent<BoxCollider>(glm::vec3(2.f, 2.f, 1.f)).isTrigger = true;
        reward = &object.AddComponent<GunReward>();
        for (int id = 0; id < gunCount; ++id) {
            GameObject& model =
                GameObject::Create("Gun" + std::to_string(id), &object.GetTransform());
            model.SetActive(false);
            reward->listGun.emplace_back(model);
        }
        runner.AddComponent<BoxCollider>(glm::vec3(0.5f));
    }

    template <class Panel>
    Panel& Popup(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        // The popup starts hidden, so a test that finds it shown knows the win sequence opened it.
        object.SetActive(false);
        return object.AddComponent<Panel>();
    }
    std::vector<bool> ShownModels() const {
        std::vector<bool> shown;
        for (const Ref<GameObject>& model : reward->listGun) {
            shown.push_back(model->ActiveSelf());
        }
        return shown;
    }
    // The runner, on `layer`, steps from the track into the reward's trigger.
    void RunIn(std::string_view layer) {
        runner.SetLayer(Layers::NameToLayer(layer));
        // The trigger lies around z = 5, so a step at the origin first takes the runner out of it.
        // This makes every call a fresh entry, even when several follow one another.
        runner.GetTransform().SetPosition(glm::vec3(0.f));
        world.Step(physicsStep);
        runner.GetTransform().SetPosition(glm::vec3(0.f, 0.f, 5.f));
        world.Step(physicsStep);
    }
    bool Shown(const Component* component) const { return component->GetGameObject().ActiveSelf(); }

    // Declared first, so it exists before the initialisers below create their objects and is
    // destroyed after those members.
    World world;
    GameManager& game = MakeGameManager();
    UIManager& screen = GameObject::Create("UIManager").AddComponent<UIManager>();
    GunReward* reward = nullptr;
    GameObject& runner = GameObject::Create("Runner");
};

TEST_F(GunRewardTest, ShowsTheGunInUseAndFollowsAGunChange) {
    // Id 7 is past the end and falls back to the last model, index 2, not to index 1 where the gun
    // records end.
    Prefs::SAVEGUNID(7);
    world.Step(physicsStep);
    EXPECT_EQ(reward->currentGunId, 2);
    EXPECT_EQ(ShownModels(), (std::vector<bool>{false, false, true}));

    // No world step follows, so the change has to reach the reward through the save itself.
    Prefs::SAVEGUNID(1);
    EXPECT_EQ(reward->currentGunId, 1);
    EXPECT_EQ(ShownModels(), (std::vector<bool>{false, true, false}));
}

TEST_F(GunRewardTest, OnlyThePlayerWinsTheLevel) {
    // Starts above zero because a win resets the count to 0; an unchanged 2 shows that no layer in
    // the loop counted as a win.
    PersistentValue::Instance().CountGameLose = 2;
    TopicLog completed(ObserverKey::CompleteGame);
    for (std::string_view layer : {"Bullet", "Target", "NonTarget", "Default"}) {
        RunIn(layer);
    }
    EXPECT_TRUE(completed.payloads.empty());
    EXPECT_EQ(PersistentValue::Instance().CountGameLose, 2);
    EXPECT_FALSE(Shown(screen.popUpReward.Get()));
}

// Lost at a pedestal in the same step as it reached the reward: the level stays lost.
TEST_F(GunRewardTest, ALevelAlreadyLostIsNotWonAsWell) {
    PersistentValue::Instance().CountGameLose = 1;
    game.CompleteGame(ObserverData(false));
    // Created after the loss, so the payload of that loss is not logged and anything recorded here
    // would come from the runner.
    TopicLog completed(ObserverKey::CompleteGame);
    RunIn("Player");
    EXPECT_TRUE(completed.payloads.empty());
    EXPECT_EQ(PersistentValue::Instance().CountGameLose, 1);
    EXPECT_FALSE(Shown(screen.popUpReward.Get()));
}

TEST_F(GunRewardTest, ThePlayerWinsThenTheSkinOfferThenTheLevelComplete) {
    PersistentValue::Instance().CountGameLose = 2;
    TopicLog completed(ObserverKey::CompleteGame);
    RunIn("Player");

    EXPECT_EQ(PersistentValue::Instance().CountGameLose, 0);
    ASSERT_EQ(completed.payloads.size(), 1u);
    EXPECT_EQ(completed.payloads[0], ObserverData(true));
    PopUpReward& offer = *screen.popUpReward;
    EXPECT_TRUE(Shown(&offer));
    EXPECT_EQ(offer.type, static_cast<int>(Accessory::SKIN));
    EXPECT_FALSE(Shown(screen.popUpLevelComplete.Get()));
    EXPECT_TRUE(reward->GetGameObject().ActiveSelf());

    // The level-complete popup waits until the offer is closed. The step after the click lets the
    // sequence go on to that popup and hide the map.
    offer.OnCloseButtonClick();
    world.Step(physicsStep);
    EXPECT_TRUE(Shown(screen.popUpLevelComplete.Get()));
    EXPECT_FALSE(game.map->ActiveSelf());
}

}  // namespace
