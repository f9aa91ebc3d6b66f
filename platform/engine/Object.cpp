// Instance ids and the life token shared with handles.
#include "platform/engine/Object.h"

#include <cstddef>
#include <new>

// Under AddressSanitizer every token comes from the heap, so that a token used after it was freed is caught.
#if defined(__SANITIZE_ADDRESS__)
#define EC_LIFE_TOKENS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EC_LIFE_TOKENS_FROM_HEAP 1
#endif
#endif

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;

// Every object and component takes a token, and a scene load frees and makes thousands of them: freed
// blocks wait in a list for the next ones instead of going back to the general heap. Tokens are made and
// dropped on the game thread only; the list keeps at most the most tokens alive at once.
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}

    T* allocate(std::size_t n) {
#ifndef EC_LIFE_TOKENS_FROM_HEAP
        if (n == 1 && s_free) {
            FreeBlock* block = s_free;
            s_free = block->next;
            return reinterpret_cast<T*>(block);
        }
#endif
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
#ifndef EC_LIFE_TOKENS_FROM_HEAP
        if (n == 1) {
            auto* block = reinterpret_cast<FreeBlock*>(p);
            block->next = s_free;
            s_free = block;
            return;
        }
#endif
        ::operator delete(p);
    }
    friend bool operator==(const LifeAllocator&, const LifeAllocator&) {
        return true;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) <= alignof(std::max_align_t));
    inline static FreeBlock* s_free = nullptr;
};
} // namespace

Object::Object()
    : _life(std::allocate_shared<ObjectLife>(LifeAllocator<ObjectLife>{})), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    _life->destroyed = true;
    _life->object = nullptr;
}

} // namespace engine
