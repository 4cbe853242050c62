/*
 * Checks when the queue delivers posted callbacks and which ones it drops. Each test posts work
 * under an owner, steps the world and compares what the callbacks recorded.
 */
#include "sdk/core/SdkEventQueue.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/sdk/SdkTestWorld.h"

namespace sdk {
namespace {

class SdkEventQueueTest : public SdkTestWorld {
protected:
    SdkEventQueue& queue = SdkEventQueue::Current();
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<std::string> delivered;
};

TEST_F(SdkEventQueueTest, DeliversOnUnscaledTimeWhileTheGameIsPaused) {
    engine::Time::timeScale = 0.f;
    queue.Post(owner, 0.5, [&] { delivered.push_back("late"); });
    queue.Post(owner, 0.2, [&] { delivered.push_back("early"); });

    // The clock reaches 0.3 s here and 0.6 s after the next run, so 0.2 falls due first and 0.5
    // second. Posting "late" first shows that the delay decides, not the order of posting.
    RunFor(0.3);
    EXPECT_EQ(delivered, (std::vector<std::string>{"early"}));
    RunFor(0.3);
    EXPECT_EQ(delivered, (std::vector<std::string>{"early", "late"}));
}

TEST_F(SdkEventQueueTest, WorkPostedDuringDeliveryWaitsForTheNextFrame) {
    // An SDK answering every failed load with a new load must not spin inside one frame.
    std::function<void()> retry = [&] {
        delivered.push_back("attempt");
        queue.Post(owner, 0.0, retry);
    };
    queue.Post(owner, 0.0, retry);

    world.Step(1.0 / 60.0);
    EXPECT_EQ(delivered.size(), 1u);
    world.Step(1.0 / 60.0);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(SdkEventQueueTest, SkipsWorkOfAnOwnerThatIsGone) {
    queue.Post(owner, 0.0, [&] { delivered.push_back("gone"); });
    // This temporary owner dies with the statement, so the callback is skipped only if the queue
    // does not keep owners alive.
    queue.Post(std::make_shared<int>(1), 0.0, [&] { delivered.push_back("never"); });
    auto survivor = std::make_shared<int>(2);
    queue.Post(survivor, 0.0, [&] { delivered.push_back("kept"); });
    owner.reset();

    world.Step(1.0 / 60.0);
    EXPECT_EQ(delivered, (std::vector<std::string>{"kept"}));
    // Skipped work has to leave the queue as well, not wait there.
    EXPECT_EQ(queue.PendingCount(), 0u);
}

}  // namespace
}  // namespace sdk
