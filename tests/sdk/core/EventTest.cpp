/*
 * Pins down how an event and its subscriptions behave when either goes away first, and when a
 * handler changes the handler list in the middle of a delivery.
 */
#include "sdk/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sdk {
namespace {

TEST(EventTest, DroppedSubscriptionStopsDeliveryAndMayOutliveItsEvent) {
    std::vector<int> calls;
    Subscription kept;
    {
        Event<int> event;
        kept = event.Subscribe([&](int value) { calls.push_back(value); });
        // The negated value tells the handlers apart: 1 arrives as 1 and -1, 2 only as 2.
        Subscription dropped = event.Subscribe([&](int value) { calls.push_back(-value); });
        event.Invoke(1);
        dropped.Reset();
        event.Invoke(2);
        EXPECT_EQ(event.HandlerCount(), 1u);
    }
    // The event is gone; releasing the subscription must not touch it.
    kept.Reset();
    EXPECT_EQ(calls, (std::vector<int>{1, -1, 2}));
}

TEST(EventTest, HandlerRemovedDuringDeliveryIsNotCalledAndOneAddedWaits) {
    Event<> event;
    std::vector<char> calls;
    Subscription second;
    Subscription added;
    Subscription first = event.Subscribe([&] {
        calls.push_back('a');
        // Drops b before its turn in the first Invoke; c, added in the same pass, is first called
        // in the second.
        second.Reset();
        if (!added.Active()) {
            added = event.Subscribe([&] { calls.push_back('c'); });
        }
    });
    second = event.Subscribe([&] { calls.push_back('b'); });

    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'a', 'c'}));
}

}  // namespace
}  // namespace sdk
