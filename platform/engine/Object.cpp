// Instance ids, the life token shared with handles, and the objects' memory.
#include "platform/engine/Object.h"

#include "platform/engine/BlockPool.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;

// Every object and component takes a token: it comes from the block pool like the object.
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { BlockPool::Free(p, n * sizeof(T)); }
    friend bool operator==(const LifeAllocator&, const LifeAllocator&) { return true; }
};
} // namespace

void* Object::operator new(std::size_t size) {
    return BlockPool::Allocate(size);
}

void Object::operator delete(void* object, std::size_t size) {
    BlockPool::Free(object, size);
}

Object::Object()
    : _life(std::allocate_shared<ObjectLife>(LifeAllocator<ObjectLife>{})), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    _life->destroyed = true;
    _life->object = nullptr;
}

} // namespace engine
