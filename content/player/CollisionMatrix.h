#pragma once

namespace content {

// Which physics layers of the game meet: only the pairs some rule of the game reacts to.
class CollisionMatrix {
public:
    static void Apply();
};

}  // namespace content
