/*
 * Serves small blocks from one free list per size class and sends larger requests straight to
 * operator new. Allocate pops the head of its list, after Refill has carved a new chunk if the
 * list was empty; both release paths push the block back on the list of its class. The chunk table
 * lets a block's class be found from its address alone.
 */
#include "engine/core/BlockPool.h"

#include <algorithm>
#include <new>

namespace engine {

BlockPool::~BlockPool() {
    for (const Chunk& chunk : chunks) {
        ::operator delete(const_cast<std::byte*>(chunk.begin));
    }
}

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    // Zero bytes count as one. With a 16-byte granule, 17 bytes give class 1, blocks of 32 bytes,
    // 512 to a chunk.
    const std::size_t sizeClass = ClassOf(std::max<std::size_t>(size, 1));
    if (!freeLists[sizeClass]) {
        Refill(sizeClass);
    }
    FreeBlock* block = freeLists[sizeClass];
    freeLists[sizeClass] = block->next;
    return block;
}

void BlockPool::Release(void* block, std::size_t size) {
    if (!block) {
        return;
    }
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    Push(block, ClassOf(std::max<std::size_t>(size, 1)));
}

bool BlockPool::ReleaseIfOwned(void* block) {
    const auto* address = static_cast<const std::byte*>(block);
    auto after = std::upper_bound(chunks.begin(), chunks.end(), address,
                                  [](const std::byte* a, const Chunk& c) { return a < c.begin; });
    // The chunk before the first one that begins past the address is the only one that can hold
    // it.
    if (!block || after == chunks.begin() || address >= std::prev(after)->end) {
        return false;
    }
    Push(block, std::prev(after)->sizeClass);
    return true;
}

void BlockPool::Refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    const std::size_t count = std::max<std::size_t>(8, kChunkBytes / blockBytes);
    auto* memory = static_cast<std::byte*>(::operator new(count* blockBytes));
    const Chunk chunk{memory, memory + count * blockBytes, sizeClass};
    chunks.insert(
        std::upper_bound(chunks.begin(), chunks.end(), chunk,
                         [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
        chunk);
    // Pushed last to first, so that blocks are handed out in address order.
    for (std::size_t i = count; i-- > 0;) {
        Push(memory + i * blockBytes, sizeClass);
    }
}

void BlockPool::Push(void* block, std::size_t sizeClass) {
    // The link is written into the block itself, over its old contents.
    freeLists[sizeClass] = new (block) FreeBlock{freeLists[sizeClass]};
}

}  // namespace engine
