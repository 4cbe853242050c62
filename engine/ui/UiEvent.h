#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks that a UI element calls, such as a button's click. Listeners are removed
// by the id AddListener returned. A listener may add or remove listeners while the event runs:
// one added then waits for the next time, one removed does not run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId++;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }

    // False when no listener has this id.
    bool RemoveListener(ListenerId id) {
        const auto found = std::find_if(listeners.begin(), listeners.end(),
                                        [id](const Entry& entry) { return entry.first == id; });
        if (found == listeners.end()) {
            return false;
        }
        listeners.erase(found);
        return true;
    }

    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) {
        // A copy, so that listeners may change the list (or destroy its owner) as they run.
        const std::vector<Entry> running = listeners;
        for (const auto& [id, listener] : running) {
            if (Has(id)) {
                listener(args...);
            }
        }
    }

private:
    using Entry = std::pair<ListenerId, Listener>;

    bool Has(ListenerId id) const {
        return std::any_of(listeners.begin(), listeners.end(),
                           [id](const Entry& entry) { return entry.first == id; });
    }

    std::vector<Entry> listeners;
    ListenerId nextId = 1;
};

}  // namespace engine
