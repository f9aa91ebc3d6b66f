// Size-classed free lists over chunks of memory for engine objects.
#include "platform/engine/BlockPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer each block comes straight from the heap, so a use after free is
// reported instead of being hidden by a recycled block.
#define EC_BLOCKS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EC_BLOCKS_FROM_HEAP 1
#endif
#endif

namespace engine {

#ifdef EC_BLOCKS_FROM_HEAP

void* BlockPool::Allocate(std::size_t size) {
    return ::operator new(size);
}

void BlockPool::Free(void* block, std::size_t) {
    ::operator delete(block);
}

#else

namespace {

constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kLargestBlock = 1024;
constexpr std::size_t kChunkSize = 64 * 1024;
static_assert(kChunkSize % kStep == 0 && kLargestBlock % kStep == 0);

// The link is stored in the freed block's own first bytes, so a free list needs no memory of its
// own.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    // Indexed by size class; slot 0 stays empty because zero-size requests go to the heap.
    std::array<FreeBlock*, kLargestBlock / kStep + 1> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* chunkNext = nullptr;
    std::size_t chunkLeft = 0;

    void* Carve(std::size_t bytes) {
        if (chunkLeft < bytes) {
            // What is left of the old chunk stays unused: a few hundred bytes per 64 KiB at most.
            chunks.push_back(std::make_unique<std::byte[]>(kChunkSize));
            chunkNext = chunks.back().get();
            chunkLeft = kChunkSize;
        }
        void* block = chunkNext;
        chunkNext += bytes;
        chunkLeft -= bytes;
        return block;
    }
};

Pool& ThePool() {
    // Never destroyed: objects freed by static destructors at exit still hand their blocks back.
    static Pool* pool = new Pool;
    return *pool;
}

// Rounds up to whole steps: with a step of 16, sizes 1 to 16 give class 1, 17 gives 2 and 1024
// gives 64.
std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size == 0 || size > kLargestBlock)
        return ::operator new(size);
    Pool& pool = ThePool();
    const std::size_t sizeClass = ClassOf(size);
    if (FreeBlock* block = pool.free[sizeClass]) {
        pool.free[sizeClass] = block->next;
        return block;
    }
    // Carves the full class size, not the requested one, so the block can later serve any request
    // of its class.
    return pool.Carve(sizeClass * kStep);
}

// `size` must be the size that was allocated: it alone decides between heap and pool, and which
// list takes the block.
void BlockPool::Free(void* block, std::size_t size) {
    if (!block)
        return;
    if (size == 0 || size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    const std::size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    // Pushed at the front, so the next request of this class gets this block first; its chunk is
    // kept.
    freed->next = pool.free[sizeClass];
    pool.free[sizeClass] = freed;
}

#endif

} // namespace engine
