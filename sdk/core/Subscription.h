#pragma once

#include <functional>

namespace sdk {

// Keeps one handler subscribed to an SDK event for as long as it lives. Dropping it (or
// Reset) takes the handler off again, also when the SDK object has already gone, so a
// component that holds its subscriptions can never be called after its destruction.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : unsubscribe(std::move(unsubscribe)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : unsubscribe(std::move(other.unsubscribe)) {
        other.unsubscribe = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset();
    bool Active() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

}  // namespace sdk
