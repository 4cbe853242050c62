/*
 * Hands the single unsubscribe call from owner to owner and runs it at most once.
 */
#include "sdk/core/Subscription.h"

namespace sdk {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        unsubscribe = std::move(other.unsubscribe);
        other.unsubscribe = nullptr;
    }
    return *this;
}

void Subscription::Reset() {
    if (unsubscribe) {
        // Emptied first, so a nested Reset finds nothing.
        auto call = std::move(unsubscribe);
        unsubscribe = nullptr;
        call();
    }
}

}  // namespace sdk
