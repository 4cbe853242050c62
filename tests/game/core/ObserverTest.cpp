/*
 * Tests the observer hub, through which topics are published with an optional payload to
 * subscribed callbacks. Listeners write their deliveries into a shared journal, so comparing the
 * journal checks who was called, in what order and with what. A listener can also run an action in
 * the middle of a delivery, which is how tests throw from a callback or change subscriptions under
 * a running publication. Some tests use the world's own hub and others a fresh one per case.
 */
#include "game/core/Observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/InvalidOperationError.h"
#include "game/core/ObserverKey.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;
using CallBack = Observer::CallBackObserver;

// Turns a payload into text; what is neither empty nor a bool is read as a 32-bit int, and another
// type would make std::get throw.
std::string Describe(const ObserverData& data) {
    if (!data) {
        return "none";
    }
    if (const bool* flag = std::get_if<bool>(&*data)) {
        return *flag ? "true" : "false";
    }
    return std::to_string(std::get<std::int32_t>(*data));
}

// Notes every delivery as "<name>:<payload>"; `during` runs inside the delivery.
struct Listener {
    std::string name;
    Journal* journal;
    // Does nothing by default yet is callable, so OnEvent needs no check.
    std::function<void()> during = [] {};

    void OnEvent(ObserverData data) {
        // Written before during runs, so a delivery that then throws is still in the journal.
        journal->push_back(name + ":" + Describe(data));
        during();
    }
    void OnOther(ObserverData) { journal->push_back(name + ":other"); }
};

class ObserverTest : public ::testing::Test {
protected:
    Listener& Make(const std::string& name) {
        // Callbacks are given the listener's address, so each listener gets its own allocation
        // that stays put when the vector grows.
        listeners.push_back(std::make_unique<Listener>(Listener{name, &journal}));
        return *listeners.back();
    }
    void Subscribe(Listener& listener, const std::string& topic = ObserverKey::UpgradeGun) {
        hub.AddObserver(topic, CallBack(&listener, &Listener::OnEvent));
    }
    // Returns the journal and leaves it empty, so the next check sees only later deliveries.
    Journal Take() { return std::exchange(journal, {}); }

    World world;
    // Bound after world is built, because the hub belongs to the current world.
    Observer& hub = Observer::Instance();
    Journal journal;
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(ObserverTest, DeliversInSubscriptionOrderWithThePayloadUntouched) {
    for (const char* name : {"A", "B", "C"}) {
        Subscribe(Make(name));
    }
    // No payload and false are separate cases, so a hub that mixed them up would fail here.
    const std::vector<std::pair<ObserverData, std::string>> payloads = {
        {std::nullopt, "none"}, {true, "true"}, {false, "false"}, {7, "7"}, {-3, "-3"}};
    for (const auto& [payload, text] : payloads) {
        hub.Notify(ObserverKey::UpgradeGun, payload);
        EXPECT_EQ(Take(), (Journal{"A:" + text, "B:" + text, "C:" + text})) << text;
    }
}

TEST_F(ObserverTest, ALaterSubscriberMissesEarlierPublications) {
    hub.Notify(ObserverKey::Capacity);
    Subscribe(Make("A"), ObserverKey::Capacity);
    EXPECT_TRUE(Take().empty());
    hub.Notify(ObserverKey::Capacity);
    EXPECT_EQ(Take(), (Journal{"A:none"}));
}

TEST_F(ObserverTest, DoubleSubscriptionIsCalledTwiceAndRemovedOneAtATime) {
    Listener& a = Make("A");
    Subscribe(a);
    Subscribe(a);
    hub.Notify(ObserverKey::UpgradeGun);
    EXPECT_EQ(Take(), (Journal{"A:none", "A:none"}));

    // A newly built callback is equal when object and method match; it takes out one of the two
    // entries and leaves the other.
    hub.RemoveObserver(ObserverKey::UpgradeGun, CallBack(&a, &Listener::OnEvent));
    hub.Notify(ObserverKey::UpgradeGun);
    EXPECT_EQ(Take(), (Journal{"A:none"}));
}

TEST_F(ObserverTest, OnlyAnEqualCallbackOnTheSameTopicRemovesASubscription) {
    struct Case {
        const char* what;
        std::function<void(Observer&, Listener& subscribed, Listener& other)> remove;
        bool stillCalled;
    };
    const std::vector<Case> cases = {
        {"a new callback of the same object and method",
         [](Observer& hub, Listener& a, Listener&) {
             hub.RemoveObserver(ObserverKey::UpgradeGun, CallBack(&a, &Listener::OnEvent));
         },
         false},
        {"the same method of another object",
         [](Observer& hub, Listener&, Listener& b) {
             hub.RemoveObserver(ObserverKey::UpgradeGun, CallBack(&b, &Listener::OnEvent));
         },
         true},
        {"another method of the same object",
         [](Observer& hub, Listener& a, Listener&) {
             hub.RemoveObserver(ObserverKey::UpgradeGun, CallBack(&a, &Listener::OnOther));
         },
         true},
        {"the same callback from a topic never used",
         [](Observer& hub, Listener& a, Listener&) {
             hub.RemoveObserver("Never.Used", CallBack(&a, &Listener::OnEvent));
         },
         true},
    };
    for (const Case& c : cases) {
        // A hub of its own per case keeps subscriptions left by earlier cases from adding to the
        // count.
        Observer fresh;
        Listener& a = Make("A");
        Listener& b = Make("B");
        fresh.AddObserver(ObserverKey::UpgradeGun, CallBack(&a, &Listener::OnEvent));
        // b is never subscribed, so removing its callback has nothing to match and a is still
        // called.
        c.remove(fresh, a, b);
        fresh.Notify(ObserverKey::UpgradeGun);
        EXPECT_EQ(Take().size(), c.stillCalled ? 1u : 0u) << c.what;
    }
}

TEST_F(ObserverTest, TopicsDifferingOnlyInCaseAreDifferentTopics) {
    Subscribe(Make("A"), ObserverKey::Money);
    hub.Notify("money");
    hub.Notify("MONEY");
    EXPECT_TRUE(Take().empty());
    hub.Notify("Money");
    EXPECT_EQ(Take(), (Journal{"A:none"}));
}

TEST_F(ObserverTest, AThrowingSubscriberStopsTheDeliveryAndReachesThePublisher) {
    Subscribe(Make("A"));
    Listener& b = Make("B");
    b.during = [] { throw std::runtime_error("B failed"); };
    Subscribe(b);
    Subscribe(Make("C"));

    EXPECT_THROW(hub.Notify(ObserverKey::UpgradeGun), std::runtime_error);
    EXPECT_EQ(Take(), (Journal{"A:none", "B:none"}));

    // The subscriptions are unchanged: once B stops failing, all three are called again.
    b.during = [] {};
    hub.Notify(ObserverKey::UpgradeGun);
    EXPECT_EQ(Take(), (Journal{"A:none", "B:none", "C:none"}));
}

TEST_F(ObserverTest, ChangingTheDeliveredTopicFailsAtTheNextCallback) {
    struct Case {
        const char* what;
        bool changerIsLast;
        std::function<void(Observer&, Listener& changer)> change;
    };
    // The hub throws once B's callback has changed the topic, so C is never reached. The last case
    // puts the changer at the end, where no subscriber is left to call, and the publication must
    // fail all the same.
    const std::vector<Case> cases = {
        {"adding", false,
         [](Observer& hub, Listener& self) {
             hub.AddObserver(ObserverKey::UpgradeGun, CallBack(&self, &Listener::OnOther));
         }},
        {"removing itself", false,
         [](Observer& hub, Listener& self) {
             hub.RemoveObserver(ObserverKey::UpgradeGun, CallBack(&self, &Listener::OnEvent));
         }},
        {"adding from the last subscriber", true,
         [](Observer& hub, Listener& self) {
             hub.AddObserver(ObserverKey::UpgradeGun, CallBack(&self, &Listener::OnOther));
         }},
    };
    for (const Case& c : cases) {
        Observer fresh;
        Listener& a = Make("A");
        Listener& changer = Make("B");
        // The change is copied into the listener, while the hub and the changer are captured by
        // reference and outlive the Notify call.
        changer.during = [&fresh, &changer, change = c.change] { change(fresh, changer); };
        fresh.AddObserver(ObserverKey::UpgradeGun, CallBack(&a, &Listener::OnEvent));
        fresh.AddObserver(ObserverKey::UpgradeGun, CallBack(&changer, &Listener::OnEvent));
        if (!c.changerIsLast) {
            fresh.AddObserver(ObserverKey::UpgradeGun, CallBack(&Make("C"), &Listener::OnEvent));
        }
        EXPECT_THROW(fresh.Notify(ObserverKey::UpgradeGun), InvalidOperationError) << c.what;
        EXPECT_EQ(Take(), (Journal{"A:none", "B:none"})) << c.what;
    }
}

TEST_F(ObserverTest, ChangingAnotherTopicDuringADeliveryIsAllowed) {
    Listener& late = Make("Late");
    Listener& a = Make("A");
    // Subscribes while GrantReward is being delivered. That touches the Capacity list and not the
    // one being walked, so B is still served and Late hears the next Capacity message.
    a.during = [&] { Subscribe(late, ObserverKey::Capacity); };
    Subscribe(a, ObserverKey::GrantReward);
    Subscribe(Make("B"), ObserverKey::GrantReward);

    hub.Notify(ObserverKey::GrantReward);
    hub.Notify(ObserverKey::Capacity);
    EXPECT_EQ(Take(), (Journal{"A:none", "B:none", "Late:none"}));
}

// A scene subscriber that forgets to unsubscribe.
class Forgetful : public Behaviour {
public:
    int calls = 0;
    void OnMoney(ObserverData) { ++calls; }
};

TEST_F(ObserverTest, ADestroyedSubscriberIsNotCalledIntoAfterItIsGone) {
    GameObject& object = GameObject::Create("Forgetful");
    Forgetful& forgetful = object.AddComponent<Forgetful>();
    hub.AddObserver(ObserverKey::Money, CallBack(&forgetful, &Forgetful::OnMoney));
    Subscribe(Make("A"), ObserverKey::Money);
    hub.Notify(ObserverKey::Money);
    EXPECT_EQ(forgetful.calls, 1);

    // Destroyed now, released at the end of the frame: its memory can still be read here.
    Object::DestroyImmediate(object);
    // The hub must pass over the dead component, leaving its count at 1, and still serve its live
    // neighbour A.
    hub.Notify(ObserverKey::Money);
    EXPECT_EQ(forgetful.calls, 1);
    EXPECT_EQ(Take(), (Journal{"A:none", "A:none"}));
}

TEST(ObserverLifetimeTest, EachWorldStartsWithAnEmptyHub) {
    Journal journal;
    // Declared before the worlds so that it outlives them: a subscription that survived the first
    // world would then leave a journal entry instead of reaching a dead object.
    Listener listener{"A", &journal};
    {
        World first;
        Observer::Instance().AddObserver(ObserverKey::Money,
                                         CallBack(&listener, &Listener::OnEvent));
        EXPECT_EQ(&Observer::Instance(), &Observer::Instance());
    }
    World second;
    Observer::Instance().Notify(ObserverKey::Money);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
