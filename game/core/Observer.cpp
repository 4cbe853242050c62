/*
 * Keeps an ordered callback list per topic name and delivers to it inside the publisher's own
 * call. Adding, removing and notifying all create a missing topic, so an unknown name is no error.
 * Adding and removing bump the topic's change count, which Notify compares after each callback.
 */
#include "game/core/Observer.h"

#include <algorithm>

#include "game/core/InvalidOperationError.h"

void Observer::CallBackObserver::operator()(const ObserverData& data) const {
    // A null life means the owner type is no engine object, and the call always goes through.
    if (binding->life && !binding->life->alive) {
        return;
    }
    binding->Invoke(data);
}

bool operator==(const Observer::CallBackObserver& a, const Observer::CallBackObserver& b) {
    return a.binding->Equals(*b.binding);
}

void Observer::AddObserver(std::string_view topicName, CallBackObserver callbackObserver) {
    Topic& topic = CreateListObserverForTopic(topicName);
    topic.callbacks.push_back(std::move(callbackObserver));
    ++topic.changes;
}

void Observer::RemoveObserver(std::string_view topicName,
                              const CallBackObserver& callbackObserver) {
    Topic& topic = CreateListObserverForTopic(topicName);
    const auto found = std::find(topic.callbacks.begin(), topic.callbacks.end(), callbackObserver);
    // A miss leaves the count alone, so removing an absent callback does not stop a running
    // delivery.
    if (found != topic.callbacks.end()) {
        topic.callbacks.erase(found);
        ++topic.changes;
    }
}

void Observer::Notify(std::string_view topicName, ObserverData Data) {
    // The reference stays valid while callbacks create other topics, because std::map does not
    // move its elements.
    Topic& topic = CreateListObserverForTopic(topicName);
    const std::uint64_t changes = topic.changes;
    for (std::size_t i = 0; i < topic.callbacks.size(); ++i) {
        // A copy: the callback may be removed (and its binding released) while it runs.
        const CallBackObserver callback = topic.callbacks[i];
        callback(Data);
        // Checked after the last callback too, so a change made there also throws.
        if (topic.changes != changes) {
            throw InvalidOperationError("Observer: the subscriptions of '" +
                                        std::string(topicName) +
                                        "' changed while it was being delivered");
        }
    }
}

void Observer::Notify(std::string_view topicName) {
    Notify(topicName, std::nullopt);
}

Observer::Topic& Observer::CreateListObserverForTopic(std::string_view topicName) {
    auto found = dictObserver.find(topicName);
    if (found == dictObserver.end()) {
        found = dictObserver.emplace(std::string(topicName), Topic{}).first;
    }
    return found->second;
}
