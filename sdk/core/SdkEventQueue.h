#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldModule.h"

namespace sdk {

// Where the offline SDKs hand their callbacks back to the game: on the main thread, in the
// world's frame tick, on unscaled time so that ads still open and close while the game is
// paused. Work posted while the queue is being delivered waits for the next frame, so an SDK
// that answers a failed load with another failed load cannot spin inside one frame.
class SdkEventQueue : public engine::WorldModule {
public:
    static constexpr engine::FramePhase kPhase = engine::FramePhase::ServiceEvents;

    using Owner = std::weak_ptr<const void>;

    static SdkEventQueue& Current();

    // Runs `action` in the first frame tick at least `delaySeconds` of unscaled time from now,
    // unless `owner` has expired by then. Equal due times keep their posting order.
    void Post(Owner owner, double delaySeconds, std::function<void()> action);
    std::size_t PendingCount() const { return items.size(); }

    void FrameTick() override;

private:
    struct Item {
        double due;
        std::uint64_t sequence;
        Owner owner;
        std::function<void()> action;
    };

    std::vector<Item> items;
    std::uint64_t nextSequence = 0;
};

}  // namespace sdk
