/*
 * Holds delayed actions and runs those that are due once per frame tick. Post stamps each with a
 * due time and a sequence number, and FrameTick moves the due ones out before calling them, so an
 * action can post again without disturbing the loop.
 */
#include "sdk/core/SdkEventQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace sdk {

SdkEventQueue& SdkEventQueue::Current() {
    return engine::World::Current().Module<SdkEventQueue>();
}

void SdkEventQueue::Post(Owner owner, double delaySeconds, std::function<void()> action) {
    const double due = engine::Time::unscaledTimeAsDouble + std::max(0.0, delaySeconds);
    items.push_back(Item{due, nextSequence++, std::move(owner), std::move(action)});
}

void SdkEventQueue::FrameTick() {
    // Taken out before anything runs: what the actions post belongs to a later frame.
    const double now = engine::Time::unscaledTimeAsDouble + 1e-9;
    // Items still waiting move to the front, leaving the due ones as a tail to cut off.
    const auto firstDue = std::stable_partition(items.begin(), items.end(),
                                                [now](const Item& item) { return item.due > now; });
    std::vector<Item> due(std::make_move_iterator(firstDue), std::make_move_iterator(items.end()));
    items.erase(firstDue, items.end());
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Item& item : due) {
        // Checked just before each call, since an earlier action may have destroyed this owner.
        if (!item.owner.expired()) {
            item.action();
        }
    }
}

}  // namespace sdk
