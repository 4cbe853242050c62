#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/core/Subscription.h"

namespace sdk {

// A multicast SDK event. Handlers run in subscription order; a handler may subscribe or
// unsubscribe others while the event is being delivered (a handler removed during a delivery
// is not called by it, one added during it waits for the next).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = nextId++;
        slots->push_back(Slot{id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<std::vector<Slot>> weak = slots;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) {
                std::erase_if(*list, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    void Invoke(Args... args) const {
        const std::vector<Slot> snapshot = *slots;
        for (const Slot& slot : snapshot) {
            if (Subscribed(slot.id)) {
                (*slot.handler)(args...);
            }
        }
    }

    std::size_t HandlerCount() const { return slots->size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };

    bool Subscribed(std::uint64_t id) const {
        return std::any_of(slots->begin(), slots->end(),
                           [id](const Slot& slot) { return slot.id == id; });
    }

    std::shared_ptr<std::vector<Slot>> slots = std::make_shared<std::vector<Slot>>();
    std::uint64_t nextId = 1;
};

}  // namespace sdk
