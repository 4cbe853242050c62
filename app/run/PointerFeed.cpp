/*
 * Wraps presses, moves and releases as engine input and passes them through Send: route first,
 * then listener, then the current world's queue.
 */
#include "app/run/PointerFeed.h"

#include "engine/core/World.h"

namespace app {

void PointerFeed::Down(const glm::vec2& screenPx, int pointerId) {
    Send({engine::PointerInput::Kind::Down, screenPx, pointerId});
}

void PointerFeed::Move(const glm::vec2& screenPx, int pointerId) {
    Send({engine::PointerInput::Kind::Move, screenPx, pointerId});
}

void PointerFeed::Up(const glm::vec2& screenPx, int pointerId) {
    Send({engine::PointerInput::Kind::Up, screenPx, pointerId});
}

void PointerFeed::Send(const engine::PointerInput& input) {
    // Calling an unset std::function throws, hence the tests of both.
    if (routed && routed(input)) {
        return;
    }
    if (heard) {
        heard(input);
    }
    engine::World::Current().QueuePointer(input);
}

}  // namespace app
