/*
 * Checks that a listener may change the event's listeners while it is being called: one removed
 * before its turn is skipped, and one added does not run in that same call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiEvent.h"

namespace engine {
namespace {

TEST(UiEventTest, ListenersChangedWhileRunningTakeEffectAsTheyShould) {
    UiEvent<int> event;
    std::string calls;
    // Captured by reference below, because the id is known only once the second listener is added,
    // after the first.
    UiEvent<int>::ListenerId second = 0;
    event.AddListener([&](int value) {
        calls += "a" + std::to_string(value);
        event.RemoveListener(second);
        event.AddListener([&](int) { calls += "late"; });
    });
    second = event.AddListener([&](int) { calls += "b"; });
    event.Invoke(1);
    EXPECT_EQ(calls, "a1") << "removed during the call: not run; added: waits";
    // The first listener and the late one it added.
    EXPECT_EQ(event.ListenerCount(), 2);
    EXPECT_FALSE(event.RemoveListener(second));

    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(calls, "a1");
}

}  // namespace
}  // namespace engine
