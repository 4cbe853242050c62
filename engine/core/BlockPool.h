#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// Small blocks kept on free lists by size, carved from chunks that are never handed back. Once
// a program has used a size, allocating and freeing blocks of it no longer touches the heap:
// for memory that churns every frame (coroutine frames, the physics library's nodes). Chunks
// come from operator new, so allocation counters see them being made. Blocks are aligned for
// any scalar type. Not thread-safe: the engine runs on one thread.
class BlockPool {
public:
    static constexpr std::size_t kGranule = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 1024;

    BlockPool() = default;
    // Hands every chunk back; blocks still out become invalid.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Blocks over kLargest bytes come from operator new every time.
    void* Allocate(std::size_t size);
    // `size` as it was given to Allocate.
    void Release(void* block, std::size_t size);
    // For callers that do not know the size: takes back a block this pool carved and returns
    // true; returns false for any other block (from elsewhere, or over kLargest), which the
    // caller frees its own way.
    bool ReleaseIfOwned(void* block);

private:
    static constexpr std::size_t kClasses = kLargest / kGranule;
    static constexpr std::size_t kChunkBytes = 16 * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        const std::byte* begin;
        const std::byte* end;
        std::size_t sizeClass;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    void Refill(std::size_t sizeClass);
    void Push(void* block, std::size_t sizeClass);

    std::array<FreeBlock*, kClasses> freeLists{};
    // Sorted by address, so that a block's chunk (and size) is found by a binary search.
    std::vector<Chunk> chunks;
};

}  // namespace engine
