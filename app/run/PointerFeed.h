#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <utility>

#include "engine/ui/PointerInput.h"

namespace app {

// The one way pointer input reaches the game, whoever makes it: the window's mouse and
// fingers, the page's touch events, a script's taps and drags, a recording played again, the
// bot. Each event is queued on the current world for its next tick, and told to the listener
// (the recording), so every source lands at the same place of a tick and is recorded alike.
class PointerFeed {
public:
    void Down(const glm::vec2& screenPx, int pointerId = 0);
    void Move(const glm::vec2& screenPx, int pointerId = 0);
    void Up(const glm::vec2& screenPx, int pointerId = 0);
    void Send(const engine::PointerInput& input);

    // Offers every event there first; one it takes (true) goes no further and is not heard:
    // the browser build turns a script's taps into the page's touch events, which come back as
    // a finger's would.
    using Route = std::function<bool(const engine::PointerInput&)>;
    void RouteTo(Route route) { routed = std::move(route); }
    // Hears every event that goes on to the game.
    using Listener = std::function<void(const engine::PointerInput&)>;
    void Listen(Listener listener) { heard = std::move(listener); }

private:
    Route routed;
    Listener heard;
};

}  // namespace app
