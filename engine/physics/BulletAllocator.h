#pragma once

namespace engine {

// Hands Bullet its memory from free lists, for the rest of the process. Bullet allocates and
// frees small blocks all the time: broadphase proxies and tree nodes as objects come and go or
// move between its trees, and the objects of every pooled collider switched off and on again.
// Through this, a warm physics world does all of that without touching the heap.
class BulletAllocator {
public:
    // Idempotent. Blocks Bullet took before go back the way they came.
    static void Install();
};

}  // namespace engine
