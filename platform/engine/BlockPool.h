// BlockPool: the memory of engine objects (scene objects, components and their life tokens), which every
// scene load frees and makes again by the thousand.
//
// Blocks are carved from large chunks in size classes of 16 bytes up to 1 KiB; a freed block waits in its
// class's list for the next object of that size instead of going back to the general heap, and chunks are
// never given back (the pool holds at most what the most objects alive at once needed). Larger requests go
// to the heap. Game thread only, like the objects. Under AddressSanitizer every block comes from the heap,
// so that an object used after it was freed is still caught.
#pragma once

#include <cstddef>

namespace engine {

class BlockPool {
public:
    // At least `size` bytes, aligned for any type of default alignment.
    static void* Allocate(std::size_t size);
    // `size` as given to Allocate.
    static void Free(void* block, std::size_t size);
};

} // namespace engine
