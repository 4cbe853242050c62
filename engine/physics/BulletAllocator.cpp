#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Never destroyed: Bullet objects may be freed during the process's own teardown.
BlockPool& Blocks() {
    static BlockPool* blocks = new BlockPool;
    return *blocks;
}

void* Allocate(std::size_t size) {
    if (size > BlockPool::kLargest) {
        return std::malloc(size);
    }
    return Blocks().Allocate(size);
}

// Large blocks and those made before the pool took over (by whatever allocator Bullet had then,
// malloc by default) are not the pool's.
void Free(void* block) {
    if (!Blocks().ReleaseIfOwned(block)) {
        std::free(block);
    }
}

}  // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
