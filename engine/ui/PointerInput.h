#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One pointer event from outside the game (a finger, the mouse, the bot, a script), as queued
// on the world until the input phase of the next frame. Positions are screen pixels from the
// lower-left corner.
struct PointerInput {
    enum class Kind { Down, Move, Up };

    Kind kind = Kind::Down;
    glm::vec2 position{0.f};
    int pointerId = 0;
};

}  // namespace engine
